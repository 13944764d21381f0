#include "spine/skeleton.h"

#include <algorithm>
#include <functional>

#include "inverse_kinematics.h"

namespace spine {
namespace {

// Null when there is none.
template <class Items, class NameOf>
auto* find_named(Items& items, const String& name, NameOf name_of) {
    const auto found =
        std::ranges::find(items, name.view(), [&](auto& item) { return std::invoke(name_of, item).view(); });
    return found == items.end() ? nullptr : &*found;
}

// Stretches as `axes` does, along and across the direction that its x axis points in, but turns nothing.
Axes scale_alone(const Axes& axes) {
    const float along = axes.x.length();
    const bool collapsed = along < negligible;
    const float direction = collapsed ? axes.y.angle() - 90 : axes.x.angle();
    const float across = collapsed ? axes.y.length() : std::abs(axes.determinant()) / along;
    return Axes::rotation(direction) * Axes::scaling({along, across}) * Axes::rotation(-direction);
}

// Takes the direction `degrees` where `axes` does, but keeps all lengths and right angles.
Axes direction_alone(const Axes& axes, float degrees, bool reflected) {
    const float direction = (axes * Point::toward(degrees)).angle();
    return Axes::rotation(direction) * Axes::scaling({1, reflected ? -1.0f : 1.0f}) *
           Axes::rotation(-degrees);
}

}  // namespace

Animation* SkeletonData::findAnimation(const String& name) {
    return find_named(animations, name, &Animation::name);
}

Skin* SkeletonData::findSkin(const String& name) { return find_named(skins, name, &Skin::name); }

bool Bone::ignores_scale() const {
    return data.mode == TransformMode::no_scale || data.mode == TransformMode::no_scale_or_reflection;
}

Axes Bone::inherited_axes() const {
    const Axes axes = parent_frame().axes;
    switch (data.mode) {
        case TransformMode::normal: break;
        case TransformMode::only_translation: return {};
        case TransformMode::no_rotation_or_reflection: return scale_alone(axes);
        case TransformMode::no_scale:
            return direction_alone(axes, constrained.rotation, axes.determinant() < 0);
        case TransformMode::no_scale_or_reflection: return direction_alone(axes, constrained.rotation, false);
    }
    return axes;
}

void Bone::update() {
    in_skeleton = {inherited_axes() * constrained.axes(), parent_frame() * constrained.position};
}

Bone& Slot::getBone() { return skeleton.bones[data.bone]; }

void Slot::show(Attachment* shown) {
    if (shown != attachment) deform.clear();
    attachment = shown;
}

Skeleton::Skeleton(SkeletonData* skeleton_data) : data(*skeleton_data) {
    // Bones and slots are pointed at, so they must not move.
    bones.reserve(data.bones.size());
    slots.reserve(data.slots.size());
    for (const BoneData& bone : data.bones) {
        bones.emplace_back(bone, bone.parent ? &bones[*bone.parent] : nullptr);
    }
    for (SlotData& slot : data.slots) slot_list.items.push_back(&slots.emplace_back(slot, *this));

    for (const IkData& constraint : data.ik_constraints) {
        if (!constraint.needs_skin) constraint_order.push_back(ik_settings.size());
        ik_settings.push_back(constraint.setup);
    }
    std::ranges::stable_sort(constraint_order, {},
                             [&](std::size_t i) { return data.ik_constraints[i].order; });
    setSlotsToSetupPose();
}

Bone* Skeleton::findBone(const String& name) {
    return find_named(bones, name, [](const Bone& bone) -> const String& { return bone.data.name; });
}

Attachment* Skeleton::find_attachment(std::size_t slot, const String& name) {
    if (name.is_none()) return nullptr;
    Attachment* const worn = skin ? skin->getAttachment(slot, name) : nullptr;
    return worn || !data.default_skin ? worn : data.default_skin->getAttachment(slot, name);
}

void Skeleton::setSkin(Skin* worn) {
    skin = worn;
    for (std::size_t i = 0; skin && i < slots.size(); ++i) {
        if (Attachment* const own = skin->getAttachment(i, slots[i].data.attachment)) slots[i].show(own);
    }
}

void Skeleton::setSlotsToSetupPose() {
    draw_order = slot_list;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = slots[i].data.color;
        slots[i].deform.clear();
        slots[i].show(find_attachment(i, slots[i].data.attachment));
    }
}

// The skeleton's own scale comes last, so that a zoom or a mirror cannot change the pose itself.
void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones) {
        bone.constrained = bone.local;
        bone.update();
    }
    for (const std::size_t index : constraint_order) apply_constraint(index);

    const Frame world{Axes::scaling(scale), position};
    for (Bone& bone : bones) bone.in_world = world * bone.in_skeleton;
}

void Skeleton::apply_constraint(std::size_t index) {
    const IkData& constraint = data.ik_constraints[index];
    const IkSettings& settings = ik_settings[index];
    if (settings.mix == 0) return;

    Bone& first = bones[constraint.bones.front()];
    const Point target = bones[constraint.target].in_skeleton.origin;
    if (constraint.bones.size() == 1) {
        aim_bone(first, target, settings, constraint.uniform);
    } else {
        bend_limb(first, bones[constraint.bones.back()], target, settings);
    }
    for (Bone& bone : bones) {
        bone.moved = &bone == &first || (bone.parent && bone.parent->moved);
        if (bone.moved) bone.update();
    }
}

}  // namespace spine
