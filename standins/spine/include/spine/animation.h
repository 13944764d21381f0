// An animation: timelines that pose a skeleton, and events.
#pragma once

#include "spine/basics.h"

namespace spine {

class Skeleton;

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
    float getTime() { return time; }
    int getIntValue() { return values.integer; }
    float getFloatValue() { return values.real; }
    const String& getStringValue() { return values.text; }

    float time = 0;
    const EventData* data = nullptr;
    EventValues values;
};

enum MixBlend {
    MixBlend_Setup,    // over the setup pose
    MixBlend_First,    // over the pose, as the first track does: before its first key it goes back to setup
    MixBlend_Replace,  // over the pose
    MixBlend_Add       // added to the pose
};

enum MixDirection { MixDirection_In, MixDirection_Out };

// What a timeline keys. Its property id is this shifted left by 24, plus the index of what it keys.
enum TimelineType {
    TimelineType_Rotate,
    TimelineType_Translate,
    TimelineType_Scale,
    TimelineType_Shear,
    TimelineType_Attachment,
    TimelineType_Color,
    TimelineType_Deform,
    TimelineType_Event,
    TimelineType_DrawOrder,
    TimelineType_IkConstraint,
    TimelineType_TransformConstraint,
    TimelineType_PathConstraintPosition,
    TimelineType_PathConstraintSpacing,
    TimelineType_PathConstraintMix,
    TimelineType_TwoColor
};

// The keys of one property of a skeleton.
class Timeline {
public:
    virtual ~Timeline() = default;

    // Poses the property as it is at `time`, by `alpha` over what `blend` says. Events after `last_time`
    // up to `time` are appended to `events`, unless that is null.
    virtual void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
                       MixBlend blend, MixDirection direction) = 0;

    // The same number in every animation that keys the same thing.
    virtual int getPropertyId() = 0;

    virtual TimelineType type() const = 0;
};

struct Animation {
    const String& getName() { return name; }
    float getDuration() { return duration; }
    bool hasTimeline(int property_id);

    // Applies every timeline. A looping animation wraps the times into its duration.
    void apply(Skeleton& skeleton, float last_time, float time, bool loop, Vector<Event*>* events,
               float alpha, MixBlend blend, MixDirection direction);

    String name;
    float duration = 0;
    std::vector<std::unique_ptr<Timeline>> timelines;
};

}  // namespace spine
