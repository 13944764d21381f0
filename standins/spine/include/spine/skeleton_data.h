// What a skeleton file holds. Every index in it has been checked by the reader.
#pragma once

#include <optional>

#include "spine/animation.h"
#include "spine/attachment.h"

namespace spine {

// What a bone leaves out of its parent's transform. In the order of the binary file.
enum class TransformMode {
    normal,
    only_translation,
    no_rotation_or_reflection,
    no_scale,
    no_scale_or_reflection
};

struct BoneData {
    String name;
    std::optional<std::size_t> parent;  // comes earlier in the list
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scale_x = 1;
    float scale_y = 1;
    float shear_x = 0;
    float shear_y = 0;
    float length = 0;
    TransformMode mode = TransformMode::normal;
    bool skin_required = false;  // posed only while the worn skin lists it
};

enum BlendMode { BlendMode_Normal, BlendMode_Additive, BlendMode_Multiply, BlendMode_Screen };

struct SlotData {
    BlendMode getBlendMode() { return blend; }

    String name;
    std::size_t bone = 0;
    Color color;
    String attachment;
    BlendMode blend = BlendMode_Normal;
};

// What the three kinds of constraint have in common.
struct ConstraintData {
    String name;
    int order = 0;               // of application, among all constraints
    bool skin_required = false;  // applied only while the worn skin lists it
    std::vector<std::size_t> bones;
};

struct IkConstraintData : ConstraintData {
    std::size_t target = 0;  // a bone
    int bend_direction = 1;  // or -1
    bool compress = false;
    bool stretch = false;
    bool uniform = false;  // one bone that is stretched or compressed keeps its proportions
    float mix = 1;
    float softness = 0;
};

struct TransformConstraintData : ConstraintData {
    std::size_t target = 0;  // a bone
    float rotate_mix = 1;
    float translate_mix = 1;
    float scale_mix = 1;
    float shear_mix = 1;
    float offset_rotation = 0;
    float offset_x = 0;
    float offset_y = 0;
    float offset_scale_x = 0;
    float offset_scale_y = 0;
    float offset_shear_y = 0;
    bool relative = false;  // adds the target's pose to the bones' own instead of replacing it
    bool local = false;     // works on the bones' local values instead of their world transforms
};

// In the order of the binary file.
enum class PositionMode { fixed, percent };
enum class SpacingMode { length, fixed, percent };
enum class RotateMode { tangent, chain, chain_scale };

struct PathConstraintData : ConstraintData {
    std::size_t target = 0;  // a slot, whose attachment is the path
    PositionMode position_mode = PositionMode::percent;
    SpacingMode spacing_mode = SpacingMode::length;
    RotateMode rotate_mode = RotateMode::tangent;
    float offset_rotation = 0;
    float position = 0;
    float spacing = 0;
    float rotate_mix = 1;
    float translate_mix = 1;
};

class SkeletonData {
public:
    Vector<Animation*>& getAnimations() { return animation_list; }
    Animation* findAnimation(const String& name);
    Skin* findSkin(const String& name);

    // The deques keep their elements in place, so these can point at each other.
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<IkConstraintData> ik_constraints;  // each kind in the order of the file
    std::vector<TransformConstraintData> transform_constraints;
    std::vector<PathConstraintData> path_constraints;
    std::vector<std::unique_ptr<Attachment>> attachments;
    std::deque<Skin> skins;
    Skin* default_skin = nullptr;
    std::deque<EventData> events;
    std::deque<Animation> animations;
    Vector<Animation*> animation_list;
};

}  // namespace spine
