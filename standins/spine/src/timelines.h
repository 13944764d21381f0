// The timelines: the keys of one property each, and how the value at a time goes into the pose.
//
// Every continuous timeline works alike. Before its first key it leaves the property alone, unless the blend
// is `MixBlend_Setup` (the property goes back to the setup pose) or `MixBlend_First` (it goes there by
// alpha). From its first key on, the keyed value is laid over the pose by alpha: over the setup pose for
// `MixBlend_Setup`, over the current pose for `MixBlend_First` and `MixBlend_Replace`, and added to the
// current pose for `MixBlend_Add`.
#pragma once

#include <algorithm>
#include <optional>

#include "curve.h"
#include "spine/skeleton.h"

namespace spine {

template <class Value>
struct Key {
    float time;
    Value value;
    Curve curve;  // to the next key
};

template <class Value>
using Keys = std::vector<Key<Value>>;

// Where a time falls among keys, from the first key on.
template <class Value>
struct Place {
    const Value& value;  // of the last key at or before the time
    const Value* next;   // of the key after it; null at or past the last key
    float progress;      // along the curve toward `next`
};

template <class Value>
std::optional<Place<Value>> place_in(const Keys<Value>& keys, float time) {
    if (time < keys.front().time) return {};
    if (time >= keys.back().time) return Place<Value>{keys.back().value, nullptr, 0};
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key<Value>::time);
    const Key<Value>& key = next[-1];
    const float elapsed = 1 - (time - next->time) / (key.time - next->time);
    return Place<Value>{key.value, &next->value, key.curve.progress(elapsed)};
}

// Keys in order of time, one at least, for the thing of that index.
template <class KeyValue, TimelineType Type>
class KeyedTimeline : public Timeline {
public:
    using Value = KeyValue;
    using Target = std::size_t;

    KeyedTimeline(Target target, Keys<Value> keys) : target(target), keys(std::move(keys)) {}

    int getPropertyId() override { return (Type << 24) + static_cast<int>(target); }
    TimelineType type() const override { return Type; }

    const Target target;
    const Keys<Value> keys;
};

class RotateTimeline final : public KeyedTimeline<float, TimelineType_Rotate> {
public:
    using KeyedTimeline::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;

    // Applies it by alpha as part of a mix, turning the way it turned in the frames before even when the
    // other way becomes the shorter. `turn` holds the turn so far and the last step, kept between frames.
    void apply_mixed(Skeleton& skeleton, float time, float alpha, MixBlend blend, float turn[2],
                     bool first_frame);
};

// A pair of offsets to the setup pose.
template <TimelineType Type, float Bone::*X, float Bone::*Y, float BoneData::*SetupX, float BoneData::*SetupY>
class OffsetTimeline final : public KeyedTimeline<Point, Type> {
public:
    using KeyedTimeline<Point, Type>::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
};

using TranslateTimeline =
    OffsetTimeline<TimelineType_Translate, &Bone::x, &Bone::y, &BoneData::x, &BoneData::y>;
using ShearTimeline = OffsetTimeline<TimelineType_Shear, &Bone::shear_x, &Bone::shear_y, &BoneData::shear_x,
                                     &BoneData::shear_y>;

// Factors of the setup pose. A mix never takes the scale through 0: its sign flips at once.
class ScaleTimeline final : public KeyedTimeline<Point, TimelineType_Scale> {
public:
    using KeyedTimeline::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
};

template <TimelineType Type>
class SlotColorTimeline final : public KeyedTimeline<Color, Type> {
public:
    using KeyedTimeline<Color, Type>::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
};

using ColorTimeline = SlotColorTimeline<TimelineType_Color>;
using TwoColorTimeline = SlotColorTimeline<TimelineType_TwoColor>;  // of which the light colour is played

// Switches at each key; it cannot be mixed.
class AttachmentTimeline final : public KeyedTimeline<String, TimelineType_Attachment> {
public:
    using KeyedTimeline::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;

    // The name that the slot is to show at the time: the keyed one, or before the first key the setup one
    // for the blends that go back to the setup pose. Null where it leaves the slot alone.
    const String* name_at(const Slot& slot, float time, MixBlend blend) const;
};

// Offsets to the vertices of an attachment, in effect while its slot shows it, or something that deforms
// as it does.
struct DeformRun {
    std::size_t start = 0;       // the offsets before it are 0
    std::vector<float> offsets;  // and those after it
};

class DeformTimeline final : public Timeline {
public:
    using Value = DeformRun;
    struct Target {
        std::size_t slot;
        const VertexAttachment* attachment;
    };

    DeformTimeline(Target target, Keys<Value> keys) : target(target), keys(std::move(keys)) {}

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
    int getPropertyId() override;
    TimelineType type() const override { return TimelineType_Deform; }

    // Of the slot's deform array: two for each point of the shape.
    std::size_t offset_count() const { return target.attachment->shape->points.size() * 2; }

    const Target target;
    const Keys<Value> keys;
};

struct DrawOrderMove {
    std::size_t slot;
    std::size_t place;
};

// Each key is a draw order: the moved slots in order of slot, the others filling the free places in their
// setup order. A key without moves is the setup order.
class DrawOrderTimeline final : public KeyedTimeline<std::vector<DrawOrderMove>, TimelineType_DrawOrder> {
public:
    using KeyedTimeline::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
};

// Fires the events after the last time up to the time; where a loop wrapped, those to the end, then those
// from the start.
class EventTimeline final : public Timeline {
public:
    explicit EventTimeline(std::vector<Event> events) : events(std::move(events)) {}

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* fired, float alpha,
               MixBlend blend, MixDirection direction) override;
    int getPropertyId() override { return TimelineType_Event << 24; }
    TimelineType type() const override { return TimelineType_Event; }

    std::vector<Event> events;  // in order of time
};

struct IkKey {
    float mix = 1;
    float softness = 0;
    int bend_direction = 1;
    bool compress = false;
    bool stretch = false;
};

// The mix and softness are mixed; the bend direction, compress and stretch switch at the keys, and are left
// alone by a mix out.
class IkConstraintTimeline final : public KeyedTimeline<IkKey, TimelineType_IkConstraint> {
public:
    using KeyedTimeline::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
};

struct TransformMixes {
    float rotate = 1;
    float translate = 1;
    float scale = 1;
    float shear = 1;
};

class TransformConstraintTimeline final
    : public KeyedTimeline<TransformMixes, TimelineType_TransformConstraint> {
public:
    using KeyedTimeline::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
};

// One value of a path constraint.
template <TimelineType Type, float PathConstraint::*Field, float PathConstraintData::*Setup>
class PathValueTimeline final : public KeyedTimeline<float, Type> {
public:
    using KeyedTimeline<float, Type>::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
};

using PathConstraintPositionTimeline =
    PathValueTimeline<TimelineType_PathConstraintPosition, &PathConstraint::position,
                      &PathConstraintData::position>;
using PathConstraintSpacingTimeline =
    PathValueTimeline<TimelineType_PathConstraintSpacing, &PathConstraint::spacing,
                      &PathConstraintData::spacing>;

// The rotate mix as x, the translate mix as y.
class PathConstraintMixTimeline final : public KeyedTimeline<Point, TimelineType_PathConstraintMix> {
public:
    using KeyedTimeline::KeyedTimeline;

    void apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* events, float alpha,
               MixBlend blend, MixDirection direction) override;
};

}  // namespace spine
