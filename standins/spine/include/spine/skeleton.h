// One skeleton in one pose.
#pragma once

#include <cstdint>

#include "spine/skeleton_data.h"

namespace spine {

class Skeleton;

// A step of the skeleton's update: a bone to pose, or a constraint to apply.
class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void update() = 0;

    bool active = false;  // false for what belongs to a skin that is not worn
};

// Angles are degrees. Lengths in world units include the skeleton's own scale and position.
class Bone final : public Updatable {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);

    void setX(float value) { x = value; }
    void setY(float value) { y = value; }

    void setToSetupPose();

    // Poses the bone from its local values.
    void update() override;
    void updateWorldTransform(float x, float y, float rotation, float scale_x, float scale_y, float shear_x,
                              float shear_y);

    // Works out the local values that give the world transform, after a constraint has changed it.
    void updateAppliedTransform();

    float world_rotation_x() const;
    float world_rotation_y() const;
    float world_scale_x() const;
    float world_scale_y() const;
    Point world_to_local(Point world) const;
    Point local_to_world(Point local) const;
    float world_to_local_rotation(float world_rotation) const;
    float local_to_world_rotation(float local_rotation) const;

    // Turns the world transform; the local values are out of date until `updateAppliedTransform`.
    void rotate_world(float degrees);

    const BoneData& data;
    Skeleton& skeleton;
    Bone* const parent;
    std::vector<Bone*> children;

    // As animations and the program set them
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scale_x = 1;
    float scale_y = 1;
    float shear_x = 0;
    float shear_y = 0;

    // As last applied to the world transform, constraints included
    float ax = 0;
    float ay = 0;
    float arotation = 0;
    float ascale_x = 0;
    float ascale_y = 0;
    float ashear_x = 0;
    float ashear_y = 0;
    bool applied_valid = false;  // false once a constraint has changed the world transform directly

    // The world transform: x' = a x + b y + world_x, y' = c x + d y + world_y
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float world_x = 0;
    float world_y = 0;

    bool sorted = false;  // scratch of the update cache
};

class Slot {
public:
    Slot(SlotData& data, Skeleton& skeleton, std::size_t index)
        : data(data), skeleton(skeleton), index(index) {}

    SlotData& getData() { return data; }
    Bone& getBone();
    Color& getColor() { return color; }
    Attachment* getAttachment() { return attachment; }

    // Another attachment starts without deformation, unless both deform as the same one.
    void setAttachment(Attachment* shown);
    void setToSetupPose();

    SlotData& data;
    Skeleton& skeleton;
    const std::size_t index;
    Color color;
    std::vector<float> deform;  // empty, or an offset to x and y of each point of the attachment's shape
    float attachment_time = 0;  // the skeleton's time when the attachment was set
    // Whether an animation state keyed the attachment in its apply, or is to put it back to setup at the end;
    // the state's own count tells one apply from the next.
    std::int64_t attachment_state = 0;

private:
    Attachment* attachment = nullptr;
};

// Turns one bone, or a parent and its child, so that the tip reaches for the target bone.
class IkConstraint final : public Updatable {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    void update() override;
    void setToSetupPose();

    // One bone: points it at the target, in world coordinates.
    static void apply(Bone& bone, float target_x, float target_y, bool compress, bool stretch, bool uniform,
                      float alpha);
    // Two bones: bends the child's joint so that its tip reaches the target.
    static void apply(Bone& parent, Bone& child, float target_x, float target_y, int bend_direction,
                      bool stretch, float softness, float alpha);

    const IkConstraintData& data;
    std::vector<Bone*> bones;
    Bone* target;
    int bend_direction = 1;
    bool compress = false;
    bool stretch = false;
    float mix = 1;
    float softness = 0;
};

// Moves bones toward the transform of a target bone.
class TransformConstraint final : public Updatable {
public:
    TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton);

    void update() override;
    void setToSetupPose();

    const TransformConstraintData& data;
    std::vector<Bone*> bones;
    Bone* target;
    float rotate_mix = 1;
    float translate_mix = 1;
    float scale_mix = 1;
    float shear_mix = 1;

private:
    void apply_absolute_world();
    void apply_relative_world();
    void apply_absolute_local();
    void apply_relative_local();
};

// Lays bones along the path that the target slot shows.
class PathConstraint final : public Updatable {
public:
    PathConstraint(const PathConstraintData& data, Skeleton& skeleton);

    void update() override;
    void setToSetupPose();

    const PathConstraintData& data;
    std::vector<Bone*> bones;
    Slot* target;
    float position = 0;
    float spacing = 0;
    float rotate_mix = 1;
    float translate_mix = 1;

private:
    void compute_world_positions(PathAttachment& path, std::size_t spaces_count, bool tangents,
                                 bool percent_position, bool percent_spacing);

    // Scratch, kept to save allocations from frame to frame
    std::vector<float> spaces, positions, world, curves, lengths, segments;
};

class Skeleton {
public:
    // In the setup pose. The data must outlive it.
    explicit Skeleton(SkeletonData* data);
    Skeleton(const Skeleton&) = delete;

    void setX(float value) { x = value; }
    void setY(float value) { y = value; }
    void setScaleX(float value) { scale_x = value; }
    void setScaleY(float value) { scale_y = value; }
    Color& getColor() { return color; }

    Bone* findBone(const String& name);
    Vector<Slot*>& getSlots() { return slot_list; }
    Vector<Slot*>& getDrawOrder() { return draw_order; }

    // Slots whose setup attachment the skin has show it at once. The skin is not owned, and may be null.
    void setSkin(Skin* worn);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Which bones are posed and constraints applied, and in which order. After a change of skin.
    void updateCache();
    void updateWorldTransform();

    // Counts the time that attachments have been shown.
    void update(float seconds) { time += seconds; }

    // In the skin, else in the default skin.
    Attachment* find_attachment(std::size_t slot, const String& name);

    SkeletonData& data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<IkConstraint> ik_constraints;  // as the data's, index for index
    std::vector<TransformConstraint> transform_constraints;
    std::vector<PathConstraint> path_constraints;
    float x = 0;
    float y = 0;
    float scale_x = 1;
    float scale_y = 1;
    float time = 0;

private:
    bool worn(const ConstraintData& constraint) const;
    void sort(IkConstraint& constraint);
    void sort(TransformConstraint& constraint);
    void sort(PathConstraint& constraint);
    void finish_sort(Updatable& constraint, const std::vector<Bone*>& constrained);
    void sort_path_attachments(Skin& from, std::size_t slot, Bone& slot_bone);
    void sort_path_attachment(Attachment* attachment, Bone& slot_bone);
    void sort_bone(Bone& bone);
    void sort_reset(const std::vector<Bone*>& children);

    Vector<Slot*> slot_list;
    Vector<Slot*> draw_order;
    std::vector<Updatable*> update_cache;
    std::vector<Bone*> reset_cache;  // bones whose applied values go back to their local ones first
    Skin* skin = nullptr;
    Color color;
};

}  // namespace spine
