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
    Placement setup;
    float length = 0;
    TransformMode mode = TransformMode::normal;
};

enum BlendMode { BlendMode_Normal, BlendMode_Additive, BlendMode_Multiply, BlendMode_Screen };

struct SlotData {
    BlendMode getBlendMode() { return blend; }

    std::size_t bone = 0;
    Color color;
    String attachment;
    BlendMode blend = BlendMode_Normal;
};

struct IkData {
    int order = 0;
    bool needs_skin = false;
    std::vector<std::size_t> bones;  // one, or a parent and its child
    std::size_t target = 0;
    IkSettings setup;
    bool uniform = false;  // one bone that is stretched or compressed keeps its proportions
};

class SkeletonData {
public:
    Vector<Animation*>& getAnimations() { return animation_list; }
    Animation* findAnimation(const String& name);
    Skin* findSkin(const String& name);

    // The deques keep their elements in place, so these can point at each other.
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<IkData> ik_constraints;
    std::vector<std::unique_ptr<Attachment>> attachments;
    std::deque<Skin> skins;
    Skin* default_skin = nullptr;
    std::deque<EventData> events;
    std::deque<Animation> animations;
    Vector<Animation*> animation_list;
    std::size_t property_count = 0;
};

}  // namespace spine
