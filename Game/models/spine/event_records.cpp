/*
 * Keeps the latest firing of each event in a map, so that it can be asked for later. The listener
 * finds or creates the record for its state, track and name and fills it; `find_event_record`
 * hands out a pointer into the map, through which a caller can also change the record. Such a
 * pointer stays good while other records come and go, until `forget_event_records` erases its own.
 */
#include "models/spine/event_records.h"

#include <climits>
#include <cstdint>
#include <map>
#include <tuple>

#include "models/spine/kit_text.h"

namespace lvx {
namespace {

// The animation state, the track and the name. Looking one up needs no copy of the name.
using SpineEventKey = std::tuple<std::uintptr_t, int, std::string>;
using KeyView = std::tuple<std::uintptr_t, int, std::string_view>;

// Never destroyed, since skeletons may outlive static destruction.
auto& spine_event_map = *new std::map<SpineEventKey, SpineEventRecord, std::less<>>;

std::uintptr_t identity(const spine::AnimationState* state) {
    return reinterpret_cast<std::uintptr_t>(state);
}

// The steps of a track's life get names of their own, so they share the map with the events that
// the animation defines.
std::string_view name_of(spine::EventType type, spine::Event* event) {
    switch (type) {
        case spine::EventType_Start: return "__Start";
        case spine::EventType_Interrupt: return "__Interrupt";
        case spine::EventType_End: return "__End";
        case spine::EventType_Complete: return "__Complete";
        case spine::EventType_Dispose: return "__Dispose";
        case spine::EventType_Event: return event ? from_kit(event->getData().getName()) : "";
    }
    return "";
}

}  // namespace

void spine_state_listener(spine::AnimationState* state, spine::EventType type, spine::TrackEntry* entry,
                          spine::Event* event) {
    const int track = entry->getTrackIndex();
    const std::string_view name = name_of(type, event);
    SpineEventRecord* record = find_event_record(state, track, name);
    // The name is copied into a key only here, on its first firing.
    if (!record) record = &spine_event_map[SpineEventKey(identity(state), track, name)];

    record->triggered = true;
    // Without an event there are no values, and the record keeps those it has.
    if (!event) return;
    record->int_value = event->getIntValue();
    record->float_value = event->getFloatValue();
    record->string_value = from_kit(event->getStringValue());
}

SpineEventRecord* find_event_record(const spine::AnimationState* state, int track, std::string_view name) {
    const auto found = spine_event_map.find(KeyView(identity(state), track, name));
    return found == spine_event_map.end() ? nullptr : &found->second;
}

void forget_event_records(const spine::AnimationState* state) {
    // Keys sort by state first, so the records of one state stand together. The range runs from
    // the lowest track of this address up to the lowest of the next, which takes in all tracks and
    // names.
    spine_event_map.erase(spine_event_map.lower_bound(KeyView(identity(state), INT_MIN, "")),
                          spine_event_map.lower_bound(KeyView(identity(state) + 1, INT_MIN, "")));
}

}  // namespace lvx
