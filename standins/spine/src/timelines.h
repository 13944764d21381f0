// The properties that animations key. Each says what its keys hold, how it goes back to the setup pose, and
// how the value at `progress` between two keys is blended into the pose.
#pragma once

#include <algorithm>

#include "curve.h"
#include "spine/skeleton.h"

namespace spine {

// Degrees, added to the setup pose.
struct BoneRotation {
    using Value = float;
    void reset(Skeleton& skeleton) const;
    void blend(Skeleton& skeleton, float from, float to, float progress, Blend& how) const;

    std::size_t target;
};

// Added to the setup pose.
template <float Bone::*X, float Bone::*Y, float BoneData::*SetupX, float BoneData::*SetupY>
struct BoneOffset {
    using Value = Point;

    void reset(Skeleton& skeleton) const {
        Bone& bone = skeleton.bones[target];
        bone.*X = bone.data.*SetupX;
        bone.*Y = bone.data.*SetupY;
    }

    void blend(Skeleton& skeleton, Point from, Point to, float progress, Blend& how) const {
        Bone& bone = skeleton.bones[target];
        const Point keyed = Point{bone.data.*SetupX, bone.data.*SetupY} + mixed(from, to, progress);
        bone.*X = mixed(bone.*X, keyed.x, how.weight);
        bone.*Y = mixed(bone.*Y, keyed.y, how.weight);
    }

    std::size_t target;
};

using BoneTranslation = BoneOffset<&Bone::x, &Bone::y, &BoneData::x, &BoneData::y>;
using BoneShear = BoneOffset<&Bone::shear_x, &Bone::shear_y, &BoneData::shear_x, &BoneData::shear_y>;

// Factors of the setup pose.
struct BoneScale {
    using Value = Point;
    void reset(Skeleton& skeleton) const;
    void blend(Skeleton& skeleton, Point from, Point to, float progress, Blend& how) const;

    std::size_t target;
};

struct SlotColor {
    using Value = Color;
    void reset(Skeleton& skeleton) const;
    void blend(Skeleton& skeleton, const Color& from, const Color& to, float progress, Blend& how) const;

    std::size_t target;
};

struct SlotAttachment {
    using Value = String;
    static constexpr bool discrete = true;
    void reset(Skeleton& skeleton) const;
    void set(Skeleton& skeleton, const String& name) const;

    std::size_t target;
};

// Acts while the slot shows the attachment, or a linked mesh that deforms as it does.
struct SlotDeform {
    // A run of the slot's offsets; all others are 0.
    struct Value {
        std::size_t start = 0;
        std::vector<float> offsets;
    };

    void reset(Skeleton& skeleton) const;
    void blend(Skeleton& skeleton, const Value& from, const Value& to, float progress, Blend& how) const;
    std::size_t offset_count() const { return attachment->shape->points.size() * 2; }

    std::size_t target;
    const VertexAttachment* attachment;
};

struct DrawOrder {
    struct Move {
        std::size_t slot;
        std::size_t place;
    };

    // In order of slot. The other slots fill the free places in their setup order.
    using Value = std::vector<Move>;

    static constexpr bool discrete = true;
    static constexpr std::size_t target = 0;
    void reset(Skeleton& skeleton) const;
    void set(Skeleton& skeleton, const Value& moves) const;
};

struct IkControl {
    using Value = IkSettings;
    void reset(Skeleton& skeleton) const;
    void blend(Skeleton& skeleton, const Value& from, const Value& to, float progress, Blend& how) const;

    std::size_t target;
};

template <class Property>
inline constexpr bool is_discrete = requires {
    Property::discrete;
};

template <class Value>
struct Key {
    float time;
    Value value;
    Curve curve;  // to the next key
};

template <class Property>
using Keys = std::vector<Key<typename Property::Value>>;

template <class Property>
class KeyedTimeline final : public Timeline {
public:
    // The keys, one at least, are in order of time.
    KeyedTimeline(Property keyed, Keys<Property> keys) : keyed(keyed), keys(std::move(keys)) {
        first_time = this->keys.front().time;
        discrete = is_discrete<Property>;
    }

    void reset(Skeleton& skeleton) const override { keyed.reset(skeleton); }

    void apply(Skeleton& skeleton, float time, Blend& how) const override {
        const auto next = std::ranges::upper_bound(keys, time, {}, [](const auto& key) { return key.time; });
        if (next == keys.begin()) return;

        const auto& key = next[-1];
        if constexpr (is_discrete<Property>) {
            if (!how.leaving) keyed.set(skeleton, key.value);
        } else if (next == keys.end()) {
            keyed.blend(skeleton, key.value, key.value, 0, how);
        } else {
            const float elapsed = (time - key.time) / (next->time - key.time);
            keyed.blend(skeleton, key.value, next->value, key.curve.progress(elapsed), how);
        }
    }

private:
    Property keyed;
    Keys<Property> keys;
};

}  // namespace spine
