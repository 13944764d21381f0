// One skeleton in one pose.
#pragma once

#include "spine/skeleton_data.h"

namespace spine {

class Bone {
public:
    Bone(const BoneData& data, const Bone* parent) : data(data), parent(parent), local(data.setup) {}

    void setX(float x) { local.position.x = x; }
    void setY(float y) { local.position.y = y; }

    Frame parent_frame() const { return parent ? parent->in_skeleton : Frame{}; }
    bool ignores_scale() const;

    // What the bone's own axes are laid into: the parent's, less what the transform mode leaves out.
    Axes inherited_axes() const;

    // Brings `in_skeleton` up to date with `constrained` and with the parent.
    void update();

    const BoneData& data;
    const Bone* const parent;
    Placement local;        // as animations and the program set it
    Placement constrained;  // with inverse kinematics on top
    Frame in_skeleton;
    Frame in_world;      // with the skeleton's own scale and position
    bool moved = false;  // by the constraint being applied
};

class Slot {
public:
    Slot(SlotData& data, Skeleton& skeleton) : data(data), skeleton(skeleton) {}

    SlotData& getData() { return data; }
    Bone& getBone();
    Color& getColor() { return color; }
    Attachment* getAttachment() { return attachment; }

    // Another attachment starts without deformation.
    void show(Attachment* shown);

    SlotData& data;
    Skeleton& skeleton;
    Color color;
    std::vector<float> deform;  // empty, or an offset to x and y of each point of the attachment's shape

private:
    Attachment* attachment = nullptr;
};

class Skeleton {
public:
    // In the setup pose. The data must outlive it.
    explicit Skeleton(SkeletonData* data);
    Skeleton(const Skeleton&) = delete;

    void setX(float x) { position.x = x; }
    void setY(float y) { position.y = y; }
    void setScaleX(float x) { scale.x = x; }
    void setScaleY(float y) { scale.y = y; }
    Color& getColor() { return color; }

    Bone* findBone(const String& name);
    Vector<Slot*>& getSlots() { return slot_list; }
    Vector<Slot*>& getDrawOrder() { return draw_order; }

    // Slots whose setup attachment the skin has show it at once. The skin is not owned, and may be null.
    void setSkin(Skin* worn);
    void setSlotsToSetupPose();
    void updateWorldTransform();

    // In the skin, else in the default skin.
    Attachment* find_attachment(std::size_t slot, const String& name);

    SkeletonData& data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<IkSettings> ik_settings;

private:
    void apply_constraint(std::size_t index);

    Vector<Slot*> slot_list;
    Vector<Slot*> draw_order;
    std::vector<std::size_t> constraint_order;
    Skin* skin = nullptr;
    Color color;
    Point position;
    Point scale{1, 1};
};

}  // namespace spine
