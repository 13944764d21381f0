// Scripts are not called when an animation fires an event. It is recorded here, and they ask afterwards.
#pragma once

#include <spine/spine.h>

#include <string>
#include <string_view>

namespace lvx {

// The last firing of one name on one track of one animation state.
struct SpineEventRecord {
    bool triggered = false;
    int int_value = 0;
    float float_value = 0;
    std::string string_value;
};

void spine_state_listener(spine::AnimationState* state, spine::EventType type, spine::TrackEntry* entry,
                          spine::Event* event);

// Null when it has never fired.
SpineEventRecord* find_event_record(const spine::AnimationState* state, int track, std::string_view name);

// A later state may get the same address, and must not inherit the records.
void forget_event_records(const spine::AnimationState* state);

}  // namespace lvx
