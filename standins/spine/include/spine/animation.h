// An animation: timelines that pose a skeleton, and events.
#pragma once

#include "spine/basics.h"

namespace spine {

class Skeleton;

struct IkSettings {
    float mix = 1;
    float softness = 0;
    bool bend_positive = true;
    bool compress = false;
    bool stretch = false;
};

struct EventValues {
    int integer = 0;
    float real = 0;
    String text;
};

struct EventData {
    const String& getName() const { return name; }

    String name;
    EventValues defaults;
    bool has_audio = false;
};

struct Event {
    const EventData& getData() { return *data; }
    int getIntValue() { return values.integer; }
    float getFloatValue() { return values.real; }
    const String& getStringValue() { return values.text; }

    float time = 0;
    const EventData* data = nullptr;
    EventValues values;
};

// How one timeline of one track entry goes into the pose.
struct Blend {
    float weight = 1;      // 0 keeps the pose, 1 replaces it
    bool leaving = false;  // the entry is fading out: what cannot be mixed is left to its successor
    float turn = 0;        // of a rotation that is being mixed, kept so that it does not change direction
};

// The keys of one property of a skeleton.
class Timeline {
public:
    virtual ~Timeline() = default;

    // Puts the property back to the setup pose.
    virtual void reset(Skeleton& skeleton) const = 0;

    // Does nothing before the first key.
    virtual void apply(Skeleton& skeleton, float time, Blend& blend) const = 0;

    std::size_t property = 0;  // the same number in every animation that keys it
    float first_time = 0;      // of its keys
    bool discrete = false;     // it switches, and cannot be mixed
};

struct Animation {
    const String& getName() { return name; }

    String name;
    float duration = 0;
    std::vector<std::unique_ptr<Timeline>> timelines;
    std::vector<Event> events;  // in order of time
};

}  // namespace spine
