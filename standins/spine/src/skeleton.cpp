/*
 * Turns the local values of bones into world matrices, in an order worked out ahead of time.
 * updateCache builds two lists from the sorted and active flags of the bones: update_cache, the
 * steps to run, and reset_cache, the bones whose applied values must be restored first.
 * updateWorldTransform runs both, so a change of pose shows in the matrices only after it. The
 * constructor and setSkin rebuild the lists, since a skin can switch bones and constraints on.
 * Slots choose what they show by name, from the worn skin first and then from the default one.
 */
#include "spine/skeleton.h"

#include <algorithm>
#include <functional>

#include "pose_math.h"

namespace spine {
namespace {

// Null when there is none.
template <class Items, class NameOf>
auto* find_named(Items& items, const String& name, NameOf name_of) {
    // The first of several items with one name wins. The pointer leads into the container itself,
    // so it holds only while the items stay where they are.
    const auto found =
        std::ranges::find(items, name.view(), [&](auto& item) { return std::invoke(name_of, item).view(); });
    return found == items.end() ? nullptr : &*found;
}

bool contains(const auto& items, const auto& item) { return std::ranges::find(items, item) != items.end(); }

}  // namespace

Animation* SkeletonData::findAnimation(const String& name) {
    return find_named(animations, name, &Animation::name);
}

Skin* SkeletonData::findSkin(const String& name) { return find_named(skins, name, &Skin::name); }

// Fills the local values only; the matrix waits for the first update.
Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent)
    : data(data), skeleton(skeleton), parent(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    x = data.x;
    y = data.y;
    rotation = data.rotation;
    scale_x = data.scale_x;
    scale_y = data.scale_y;
    shear_x = data.shear_x;
    shear_y = data.shear_y;
}

void Bone::update() { updateWorldTransform(x, y, rotation, scale_x, scale_y, shear_x, shear_y); }

// Keeps the given values as the applied ones and makes the matrix from them, leaving x, y,
// rotation and the rest of the local pose alone. The parent must be posed already, for its matrix
// is read here. The pair a, c is where the bone's x axis points in the world, and b, d its y axis:
// a root turned 90 degrees with scales 2 and 1, in a skeleton of scale 1, gets a = 0, c = 2, b =
// -1, d = 0.
void Bone::updateWorldTransform(float lx, float ly, float lrotation, float lscale_x, float lscale_y,
                                float lshear_x, float lshear_y) {
    ax = lx;
    ay = ly;
    arotation = lrotation;
    ascale_x = lscale_x;
    ascale_y = lscale_y;
    ashear_x = lshear_x;
    ashear_y = lshear_y;
    // The applied values agree with the matrix from here on, until rotate_world turns the matrix
    // alone.
    applied_valid = true;

    const float sx = skeleton.scale_x;
    const float sy = skeleton.scale_y;
    // The skeleton's own scale and position enter at the root, and reach the other bones through
    // their parents.
    if (!parent) {
        // The y axis stands a quarter turn ahead of the x axis. Each shear tilts its own axis
        // only, so with both at 0 the axes are perpendicular.
        const float rotation_y = lrotation + 90 + lshear_y;
        a = cos_deg(lrotation + lshear_x) * lscale_x * sx;
        b = cos_deg(rotation_y) * lscale_y * sx;
        c = sin_deg(lrotation + lshear_x) * lscale_x * sy;
        d = sin_deg(rotation_y) * lscale_y * sy;
        world_x = lx * sx + skeleton.x;
        world_y = ly * sy + skeleton.y;
        return;
    }

    // Copies, because the mode without rotation overwrites them below. The position is worked out
    // before that, so in every mode it follows the parent's whole matrix; the mode bears on the
    // axes alone.
    float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    world_x = pa * lx + pb * ly + parent->world_x;
    world_y = pc * lx + pd * ly + parent->world_y;

    switch (data.mode) {
        case TransformMode::normal: {
            const float rotation_y = lrotation + 90 + lshear_y;
            const float la = cos_deg(lrotation + lshear_x) * lscale_x;
            const float lb = cos_deg(rotation_y) * lscale_y;
            const float lc = sin_deg(lrotation + lshear_x) * lscale_x;
            const float ld = sin_deg(rotation_y) * lscale_y;
            a = pa * la + pb * lc;
            b = pa * lb + pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;  // the parent's transform carries the skeleton's scale already
        }
        // The axes are made as a root's are, from the local values alone, so the skeleton's scale
        // is still to come, after the switch.
        case TransformMode::only_translation: {
            const float rotation_y = lrotation + 90 + lshear_y;
            a = cos_deg(lrotation + lshear_x) * lscale_x;
            b = cos_deg(rotation_y) * lscale_y;
            c = sin_deg(lrotation + lshear_x) * lscale_x;
            d = sin_deg(rotation_y) * lscale_y;
            break;
        }
        case TransformMode::no_rotation_or_reflection: {
            float s = pa * pa + pc * pc;
            float parent_rotation;
            // Squared length of the parent's x axis: at a length of 0.01 or less the division by s
            // would blow up, so the other branch takes the parent's turn from its y axis.
            if (s > 0.0001f) {
                s = std::abs(pa * pd - pb * pc) / s;
                pa /= sx;
                pc /= sy;
                // Rebuilds the parent's y axis perpendicular to its x axis; the absolute value
                // above drops a reflection. The parent's turn is then taken off the local one. A
                // parent turned 90 degrees with scales 2 and 3 has pa = 0, pc = 2 and s = 6 / 4,
                // so pb = 3 and pd = 0; a child of rotation 0 gets rx = -90, hence a = 3, c = 0, b
                // = 0, d = 2: unturned, but scaled.
                pb = pc * s;
                pd = pa * s;
                parent_rotation = atan2_deg(pc, pa);
            } else {
                pa = 0;
                pc = 0;
                parent_rotation = 90 - atan2_deg(pd, pb);
            }
            const float rx = lrotation + lshear_x - parent_rotation;
            const float ry = lrotation + lshear_y - parent_rotation + 90;
            const float la = cos_deg(rx) * lscale_x;
            const float lb = cos_deg(ry) * lscale_y;
            const float lc = sin_deg(rx) * lscale_x;
            const float ld = sin_deg(ry) * lscale_y;
            a = pa * la - pb * lc;
            b = pa * lb - pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            break;
        }
        case TransformMode::no_scale:
        case TransformMode::no_scale_or_reflection: {
            // Only the rotation passes through the parent's matrix, to find the direction of the x
            // axis. Local scale and shear are applied afterwards, to axes already freed of the
            // parent's scale.
            const float cosine = cos_deg(lrotation);
            const float sine = sin_deg(lrotation);
            float za = (pa * cosine + pb * sine) / sx;
            float zc = (pc * cosine + pd * sine) / sy;
            float s = std::sqrt(za * za + zc * zc);
            // Makes the axis one unit long. A nearly vanished one is multiplied by its own tiny
            // length instead, which avoids a division by zero and leaves it near zero.
            if (s > 0.00001f) s = 1 / s;
            za *= s;
            zc *= s;
            // Now 1, or close to 0 for a vanished axis; it serves as the length of the y axis.
            s = std::sqrt(za * za + zc * zc);
            // A skeleton flipped along one axis makes the determinant negative by itself, which is
            // no reflection of the parent's. With sx = -1, sy = 1 and a determinant of -1 both
            // sides are true, so s keeps its sign.
            if (data.mode == TransformMode::no_scale && (pa * pd - pb * pc < 0) != ((sx < 0) != (sy < 0))) {
                s = -s;
            }
            const float r = pi / 2 + std::atan2(zc, za);
            const float zb = std::cos(r) * s;
            const float zd = std::sin(r) * s;
            const float la = cos_deg(lshear_x) * lscale_x;
            const float lb = cos_deg(90 + lshear_y) * lscale_y;
            const float lc = sin_deg(lshear_x) * lscale_x;
            const float ld = sin_deg(90 + lshear_y) * lscale_y;
            a = za * la + zb * lc;
            b = za * lb + zb * ld;
            c = zc * la + zd * lc;
            d = zc * lb + zd * ld;
            break;
        }
    }
    // The modes that get here either never took in the skeleton's scale or divided it out, so it
    // is applied once, the x row by sx and the y row by sy.
    a *= sx;
    b *= sx;
    c *= sy;
    d *= sy;
}

// Works back from the matrix to applied values that would give it, for use after the matrix was
// changed directly. A matrix cannot tell a turn from a shear of the x axis, so all of it counts as
// rotation and ashear_x becomes 0; the numbers may differ from those the bone was posed with.
void Bone::updateAppliedTransform() {
    applied_valid = true;
    if (!parent) {
        ax = world_x;
        ay = world_y;
        arotation = atan2_deg(c, a);
        ascale_x = std::sqrt(a * a + c * c);
        ascale_y = std::sqrt(b * b + d * d);
        ashear_x = 0;
        ashear_y = atan2_deg(a * b + c * d, a * d - b * c);
        return;
    }
    const float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    // The parent's matrix is inverted here, so its axes must neither vanish nor fall on one line.
    const float pid = 1 / (pa * pd - pb * pc);
    const float dx = world_x - parent->world_x, dy = world_y - parent->world_y;
    ax = dx * pd * pid - dy * pb * pid;
    ay = dy * pa * pid - dx * pc * pid;
    const float ia = pid * pd, id = pid * pa, ib = pid * pb, ic = pid * pc;
    // The parent's inverse times the bone's world matrix gives the matrix relative to the parent,
    // which is then taken apart into scales and turns.
    const float ra = ia * a - ib * c;
    const float rb = ia * b - ib * d;
    const float rc = id * c - ic * a;
    const float rd = id * d - ic * b;
    ashear_x = 0;
    ascale_x = std::sqrt(ra * ra + rc * rc);
    if (ascale_x > 0.0001f) {
        const float det = ra * rd - rb * rc;
        // Dividing the determinant keeps its sign, so a reflection ends up in the y scale: axes
        // (2, 0) and (0, -3) have the determinant -6 and give scales 2 and -3.
        ascale_y = det / ascale_x;
        ashear_y = atan2_deg(ra * rb + rc * rd, det);
        arotation = atan2_deg(rc, ra);
    } else {
        ascale_x = 0;
        ascale_y = std::sqrt(rb * rb + rd * rd);
        ashear_y = 0;
        arotation = 90 - atan2_deg(rd, rb);
    }
}

float Bone::world_rotation_x() const { return atan2_deg(c, a); }
float Bone::world_rotation_y() const { return atan2_deg(d, b); }
// Lengths of the axes, so never negative; a reflection does not show in them.
float Bone::world_scale_x() const { return std::sqrt(a * a + c * c); }
float Bone::world_scale_y() const { return std::sqrt(b * b + d * d); }

// Undoes local_to_world, in the bone's own space rather than its parent's. For a bone at (10, 0)
// turned 90 degrees, the world point (10, 5) becomes (5, 0). It divides by the determinant, so
// neither axis may have vanished.
Point Bone::world_to_local(Point world) const {
    const float inverse = 1 / (a * d - b * c);
    const float dx = world.x - world_x, dy = world.y - world_y;
    return {dx * d * inverse - dy * b * inverse, dy * a * inverse - dx * c * inverse};
}

Point Bone::local_to_world(Point local) const {
    return {local.x * a + local.y * b + world_x, local.x * c + local.y * d + world_y};
}

// Takes the world direction through the inverse matrix, without dividing by the determinant, as
// atan2 needs only the ratio. Adding rotation - shear_x puts the answer on the scale of the bone's
// own rotation.
float Bone::world_to_local_rotation(float world_rotation) const {
    const float sine = sin_deg(world_rotation), cosine = cos_deg(world_rotation);
    return atan2_deg(a * sine - c * cosine, d * cosine - b * sine) + rotation - shear_x;
}

// Takes off what world_to_local_rotation adds and goes through the matrix, so rotation - shear_x
// itself gives world_rotation_x.
float Bone::local_to_world_rotation(float local_rotation) const {
    local_rotation -= rotation - shear_x;
    const float sine = sin_deg(local_rotation), cosine = cos_deg(local_rotation);
    return atan2_deg(cosine * c + sine * d, cosine * a + sine * b);
}

void Bone::rotate_world(float degrees) {
    const float cosine = cos_deg(degrees), sine = sin_deg(degrees);
    // The lower row needs the old upper one, which the next two lines overwrite. The bone turns
    // about its own origin, so world_x and world_y stay; children already posed do not follow
    // until they are posed again.
    const float old_a = a, old_b = b;
    a = cosine * old_a - sine * c;
    b = cosine * old_b - sine * d;
    c = sine * old_a + cosine * c;
    d = sine * old_b + cosine * d;
    applied_valid = false;
}

Bone& Slot::getBone() { return skeleton.bones[data.bone]; }

// Offsets in deform belong to the vertices of one attachment. They survive the change only if old
// and new deform as the same one; otherwise they would bend a shape they were not made for.
void Slot::setAttachment(Attachment* shown) {
    if (shown == attachment) return;
    const auto deforms_as = [](Attachment* some) -> const Attachment* {
        auto* const vertices = dynamic_cast<VertexAttachment*>(some);
        return vertices ? vertices->deforms_as : nullptr;
    };
    // Two attachments that do not deform both give null, which must not count as a match; hence
    // the test of deforms_as(shown) by itself.
    if (!shown || !attachment || !deforms_as(shown) || deforms_as(shown) != deforms_as(attachment)) {
        deform.clear();
    }
    attachment = shown;
    attachment_time = skeleton.time;
}

void Slot::setToSetupPose() {
    color = data.color;
    if (data.attachment.view().empty()) return setAttachment(nullptr);
    // Without this, setAttachment would return at once when the setup attachment is already shown,
    // keeping its deform and its old time.
    attachment = nullptr;
    setAttachment(skeleton.find_attachment(index, data.attachment));
}

Skeleton::Skeleton(SkeletonData* skeleton_data) : data(*skeleton_data) {
    // Bones, slots and constraints are pointed at, so they must not move.
    bones.reserve(data.bones.size());
    slots.reserve(data.slots.size());
    ik_constraints.reserve(data.ik_constraints.size());
    transform_constraints.reserve(data.transform_constraints.size());
    path_constraints.reserve(data.path_constraints.size());
    for (const BoneData& bone : data.bones) {
        // A parent must stand before its children in the data, as it is looked up among the bones
        // made so far.
        Bone* const parent = bone.parent ? &bones[*bone.parent] : nullptr;
        Bone& added = bones.emplace_back(bone, *this, parent);
        if (parent) parent->children.push_back(&added);
    }
    for (SlotData& slot : data.slots) {
        slot_list.items.push_back(&slots.emplace_back(slot, *this, slots.size()));
    }
    draw_order = slot_list;
    for (Slot& slot : slots) slot.setToSetupPose();
    for (const auto& constraint : data.ik_constraints) ik_constraints.emplace_back(constraint, *this);
    for (const auto& constraint : data.transform_constraints) {
        transform_constraints.emplace_back(constraint, *this);
    }
    for (const auto& constraint : data.path_constraints) path_constraints.emplace_back(constraint, *this);
    updateCache();
}

Bone* Skeleton::findBone(const String& name) {
    return find_named(bones, name, [](const Bone& bone) -> const String& { return bone.data.name; });
}

// The worn skin hides the default one name by name: whatever it lacks is still found in the
// default skin.
Attachment* Skeleton::find_attachment(std::size_t slot, const String& name) {
    if (name.view().empty()) return nullptr;
    Attachment* const worn = skin ? skin->getAttachment(slot, name) : nullptr;
    return worn || !data.default_skin ? worn : data.default_skin->getAttachment(slot, name);
}

void Skeleton::setSkin(Skin* worn) {
    if (worn == skin) return;
    if (worn && skin) {
        // What the old skin showed, the new one replaces where it has an attachment of the same name.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Vector<String> names;
            skin->findNamesForSlot(i, names);
            for (const String& name : names.items) {
                // Only a slot that still shows the old skin's attachment is changed; one set to
                // something else keeps it.
                if (slots[i].getAttachment() != skin->getAttachment(i, name)) continue;
                if (Attachment* const own = worn->getAttachment(i, name)) slots[i].setAttachment(own);
            }
        }
    } else if (worn) {
        // With no old skin to replace, the names come from the setup pose. Taking a skin off, with
        // worn null, changes no slot.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].data.attachment.view().empty()) continue;
            if (Attachment* const own = worn->getAttachment(i, slots[i].data.attachment)) {
                slots[i].setAttachment(own);
            }
        }
    }
    // Set only now, as the loops above still read the old skin; updateCache needs the new one.
    skin = worn;
    updateCache();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Resets the constraints as well as the bones.
void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones) bone.setToSetupPose();
    for (auto& constraint : ik_constraints) constraint.setToSetupPose();
    for (auto& constraint : transform_constraints) constraint.setToSetupPose();
    for (auto& constraint : path_constraints) constraint.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    draw_order = slot_list;
    for (Slot& slot : slots) slot.setToSetupPose();
}

// A bone comes after its parent, and a constraint after the bones it reads; the bones that a constraint
// moves are posed again after it, by whatever comes later.
void Skeleton::updateCache() {
    update_cache.clear();
    reset_cache.clear();
    for (Bone& bone : bones) {
        // Marking a bone as sorted makes sort_bone pass it over, which is how a bone that needs a
        // skin stays out of the cache.
        bone.sorted = bone.data.skin_required;
        bone.active = !bone.sorted;
    }
    if (skin) {
        for (const std::size_t index : skin->bones) {
            // The ancestors are switched on too, as a bone is posed from its parent's matrix.
            for (Bone* bone = &bones[index]; bone; bone = bone->parent) {
                bone->sorted = false;
                bone->active = true;
            }
        }
    }

    const std::size_t count = ik_constraints.size() + transform_constraints.size() + path_constraints.size();
    for (std::size_t order = 0; order < count; ++order) {
        // One order counts through all three kinds of constraint. Each number takes the first
        // match, IK before transform before path, so a constraint with a number already taken or
        // outside 0 to count - 1 gets no step.
        const auto has_order = [&](const auto& constraint) {
            return constraint.data.order == static_cast<int>(order);
        };
        if (auto found = std::ranges::find_if(ik_constraints, has_order); found != ik_constraints.end()) {
            sort(*found);
        } else if (auto found = std::ranges::find_if(transform_constraints, has_order);
                   found != transform_constraints.end()) {
            sort(*found);
        } else if (auto found = std::ranges::find_if(path_constraints, has_order);
                   found != path_constraints.end()) {
            sort(*found);
        }
    }
    // Adds the bones that no constraint asked for and those that sort_reset released.
    for (Bone& bone : bones) sort_bone(bone);
}

// Compares addresses, and looks in the worn skin only, not in the default one.
bool Skeleton::worn(const ConstraintData& constraint) const {
    return !constraint.skin_required || (skin && contains(skin->constraints, &constraint));
}

void Skeleton::sort(IkConstraint& constraint) {
    constraint.active = constraint.target->active && worn(constraint.data);
    if (!constraint.active) return;

    sort_bone(*constraint.target);
    Bone& parent = *constraint.bones.front();
    sort_bone(parent);
    Bone& child = *constraint.bones.back();
    // The second bone may have no step of its own before the constraint, so its applied values
    // must be restored from the local ones at each update, or they would be left over from the
    // last.
    if (constraint.bones.size() > 1 && !contains(update_cache, &child)) reset_cache.push_back(&child);
    update_cache.push_back(&constraint);
    sort_reset(parent.children);
    // Must follow sort_reset, which may just have released this bone. Left unsorted, it would be
    // posed again from its local values after the constraint, losing the result.
    child.sorted = true;
}

void Skeleton::sort(TransformConstraint& constraint) {
    constraint.active = constraint.target->active && worn(constraint.data);
    if (!constraint.active) return;

    sort_bone(*constraint.target);
    for (Bone* const bone : constraint.bones) {
        if (constraint.data.local) {
            // The kit sorts the parent, which the root lacks.
            if (!kit_fault(!bone->parent, "a local transform constraint on the root"))
                sort_bone(*bone->parent);
            if (!contains(update_cache, bone)) reset_cache.push_back(bone);
        } else {
            sort_bone(*bone);
        }
    }
    finish_sort(constraint, constraint.bones);
}

void Skeleton::sort(PathConstraint& constraint) {
    Slot& slot = *constraint.target;
    Bone& slot_bone = slot.getBone();
    constraint.active = slot_bone.active && worn(constraint.data);
    if (!constraint.active) return;

    // Paths of every skin are sorted, not just the one shown, as setAttachment does not rebuild
    // the cache. Repeats cost no steps, since sort_bone skips what is sorted.
    if (skin) sort_path_attachments(*skin, slot.index, slot_bone);
    if (data.default_skin && data.default_skin != skin) {
        sort_path_attachments(*data.default_skin, slot.index, slot_bone);
    }
    for (Skin& each : data.skins) sort_path_attachments(each, slot.index, slot_bone);
    sort_path_attachment(slot.getAttachment(), slot_bone);
    for (Bone* const bone : constraint.bones) sort_bone(*bone);
    finish_sort(constraint, constraint.bones);
}

void Skeleton::finish_sort(Updatable& constraint, const std::vector<Bone*>& constrained) {
    update_cache.push_back(&constraint);
    for (Bone* const bone : constrained) sort_reset(bone->children);
    // A loop of its own, as one constrained bone may be the child of another: with the child
    // listed first, releasing the parent's children would undo the child's mark.
    for (Bone* const bone : constrained) bone->sorted = true;
}

void Skeleton::sort_path_attachments(Skin& from, std::size_t slot, Bone& slot_bone) {
    Vector<String> names;
    from.findNamesForSlot(slot, names);
    for (const String& name : names.items) sort_path_attachment(from.getAttachment(slot, name), slot_bone);
}

// The bones that the path's vertices hang on must be posed before the path is read.
void Skeleton::sort_path_attachment(Attachment* attachment, Bone& slot_bone) {
    auto* const path = dynamic_cast<PathAttachment*>(attachment);
    if (!path) return;
    if (!path->shape->weighted()) return sort_bone(slot_bone);
    for (const Shape::Weight& weight : path->shape->weights) sort_bone(bones[weight.bone]);
}

// Goes up to the first sorted ancestor and adds the bones on the way back down, so a parent always
// gets its step before its child.
void Skeleton::sort_bone(Bone& bone) {
    if (bone.sorted) return;
    if (bone.parent) sort_bone(*bone.parent);
    bone.sorted = true;
    update_cache.push_back(&bone);
}

// Releases a whole branch, so its bones get a further step after the constraint; a bone can
// therefore be in update_cache more than once. Inactive bones keep their mark, which keeps them
// out.
void Skeleton::sort_reset(const std::vector<Bone*>& children) {
    for (Bone* const bone : children) {
        if (!bone->active) continue;
        if (bone->sorted) sort_reset(bone->children);
        bone->sorted = false;
    }
}

void Skeleton::updateWorldTransform() {
    // These have no step ahead of the constraint that moves them, so their applied values start
    // afresh from the local pose here.
    for (Bone* const bone : reset_cache) {
        bone->ax = bone->x;
        bone->ay = bone->y;
        bone->arotation = bone->rotation;
        bone->ascale_x = bone->scale_x;
        bone->ascale_y = bone->scale_y;
        bone->ashear_x = bone->shear_x;
        bone->ashear_y = bone->shear_y;
        bone->applied_valid = true;
    }
    for (Updatable* const step : update_cache) step->update();
}

}  // namespace spine
