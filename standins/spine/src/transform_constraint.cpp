/*
 * Moves a set of bones toward, or along with, one target bone, with separate mixes for rotation,
 * translation, scale and shear. update() takes one of four routes by the local and relative flags
 * of the data. The world routes change the bones' matrices in place and mark their applied values
 * stale, while the local routes refresh such values first, mix them and rebuild the world
 * transform. The mixes are state that setToSetupPose() resets, but offsets and flags are read from
 * the data on each update.
 */
#include "pose_math.h"
#include "spine/skeleton.h"

namespace spine {
namespace {

// Multiplies the rotation in from the left, so both axes, (a, c) and (b, d), turn by the same
// angle and the world position stays. The old values are copied first because each result needs
// two of them.
void turn_world(Bone& bone, float radians) {
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float a = bone.a, b = bone.b, c = bone.c, d = bone.d;
    bone.a = cosine * a - sine * c;
    bone.b = cosine * b - sine * d;
    bone.c = sine * a + cosine * c;
    bone.d = sine * b + cosine * d;
}

}  // namespace

// The target and the bones are held as pointers into skeleton.bones, so its elements must stay
// where they are for as long as the constraint is used.
TransformConstraint::TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton)
    : data(data), target(&skeleton.bones[data.target]) {
    for (const std::size_t bone : data.bones) bones.push_back(&skeleton.bones[bone]);
    setToSetupPose();
}

void TransformConstraint::setToSetupPose() {
    rotate_mix = data.rotate_mix;
    translate_mix = data.translate_mix;
    scale_mix = data.scale_mix;
    shear_mix = data.shear_mix;
}

void TransformConstraint::update() {
    if (data.local) {
        data.relative ? apply_relative_local() : apply_absolute_local();
    } else {
        data.relative ? apply_relative_world() : apply_absolute_world();
    }
}

void TransformConstraint::apply_absolute_world() {
    const float ta = target->a, tb = target->b, tc = target->c, td = target->d;
    // The sign of the determinant tells whether the target is mirrored. The offsets then turn the
    // other way: 90 degrees becomes about 1.57 radians on a plain target and -1.57 on a mirrored
    // one.
    const float reflect = ta * td - tb * tc > 0 ? radians_per_degree_f : -radians_per_degree_f;
    const float offset_rotation = data.offset_rotation * reflect;
    const float offset_shear_y = data.offset_shear_y * reflect;
    for (Bone* const bone : bones) {
        bool modified = false;
        if (rotate_mix != 0) {
            // With the target at 90 degrees, the bone at 30, no offset and a mix of 0.5, the bone
            // turns by 30 and ends at 60.
            const float r =
                wrapped_radians(std::atan2(tc, ta) - std::atan2(bone->c, bone->a) + offset_rotation);
            turn_world(*bone, r * rotate_mix);
            modified = true;
        }
        if (translate_mix != 0) {
            const Point goal = target->local_to_world({data.offset_x, data.offset_y});
            bone->world_x += (goal.x - bone->world_x) * translate_mix;
            bone->world_y += (goal.y - bone->world_y) * translate_mix;
            modified = true;
        }
        if (scale_mix > 0) {
            float s = std::sqrt(bone->a * bone->a + bone->c * bone->c);
            float ts = std::sqrt(ta * ta + tc * tc);
            // Here s changes from the axis length to the factor for it. Length 2, target 3, no
            // offset and mix 0.5 give 2.5 / 2 = 1.25. The test keeps a length near zero out of the
            // division.
            if (s > 0.00001f) s = (s + (ts - s + data.offset_scale_x) * scale_mix) / s;
            bone->a *= s;
            bone->c *= s;
            s = std::sqrt(bone->b * bone->b + bone->d * bone->d);
            ts = std::sqrt(tb * tb + td * td);
            if (s > 0.00001f) s = (s + (ts - s + data.offset_scale_y) * scale_mix) / s;
            bone->b *= s;
            bone->d *= s;
            modified = true;
        }
        if (shear_mix > 0) {
            // Only the y axis turns, and it keeps its length. Both axes are read after the
            // rotation and scale above, so the steps can't be reordered freely. If the target's
            // axes are 90 degrees apart and the bone's 60, a mix of 0.5 opens the bone's to 75.
            const float b = bone->b, d = bone->d;
            const float by = std::atan2(d, b);
            float r = wrapped_radians(std::atan2(td, tb) - std::atan2(tc, ta) -
                                      (by - std::atan2(bone->c, bone->a)));
            r = by + (r + offset_shear_y) * shear_mix;
            const float s = std::sqrt(b * b + d * d);
            bone->b = std::cos(r) * s;
            bone->d = std::sin(r) * s;
            modified = true;
        }
        // The matrix was changed directly, so the applied local values no longer describe it. The
        // local routes test this flag before they read them.
        if (modified) bone->applied_valid = false;
    }
}

void TransformConstraint::apply_relative_world() {
    const float ta = target->a, tb = target->b, tc = target->c, td = target->d;
    const float reflect = ta * td - tb * tc > 0 ? radians_per_degree_f : -radians_per_degree_f;
    const float offset_rotation = data.offset_rotation * reflect;
    const float offset_shear_y = data.offset_shear_y * reflect;
    for (Bone* const bone : bones) {
        bool modified = false;
        if (rotate_mix != 0) {
            // The bone's own angle is not subtracted here: the target's whole rotation, scaled by
            // the mix, comes on top of it.
            turn_world(*bone, wrapped_radians(std::atan2(tc, ta) + offset_rotation) * rotate_mix);
            modified = true;
        }
        if (translate_mix != 0) {
            const Point moved = target->local_to_world({data.offset_x, data.offset_y});
            bone->world_x += moved.x * translate_mix;
            bone->world_y += moved.y * translate_mix;
            modified = true;
        }
        if (scale_mix > 0) {
            // Already a factor, measured from 1, so a target of length 1 without an offset changes
            // nothing. Length 1.5 at mix 0.5 gives 1.25.
            float s = (std::sqrt(ta * ta + tc * tc) - 1 + data.offset_scale_x) * scale_mix + 1;
            bone->a *= s;
            bone->c *= s;
            s = (std::sqrt(tb * tb + td * td) - 1 + data.offset_scale_y) * scale_mix + 1;
            bone->b *= s;
            bone->d *= s;
            modified = true;
        }
        if (shear_mix > 0) {
            const float r = wrapped_radians(std::atan2(td, tb) - std::atan2(tc, ta));
            const float b = bone->b, d = bone->d;
            // Taking off a right angle leaves just the target's shear: axes 100 degrees apart at
            // mix 0.5 turn the bone's y axis by 5.
            const float turned = std::atan2(d, b) + (r - pi / 2 + offset_shear_y) * shear_mix;
            const float s = std::sqrt(b * b + d * d);
            bone->b = std::cos(turned) * s;
            bone->d = std::sin(turned) * s;
            modified = true;
        }
        if (modified) bone->applied_valid = false;
    }
}

void TransformConstraint::apply_absolute_local() {
    // The target's applied values may be stale after a world route or another change, and
    // everything below reads them.
    if (!target->applied_valid) target->updateAppliedTransform();
    for (Bone* const bone : bones) {
        if (!bone->applied_valid) bone->updateAppliedTransform();

        float rotation = bone->arotation;
        if (rotate_mix != 0) {
            rotation += wrapped_degrees(target->arotation - rotation + data.offset_rotation) * rotate_mix;
        }
        float x = bone->ax, y = bone->ay;
        if (translate_mix != 0) {
            // The offset is mixed along with the distance: from 10 toward 30 with offset 2 and mix
            // 0.5 gives 21.
            x += (target->ax - x + data.offset_x) * translate_mix;
            y += (target->ay - y + data.offset_y) * translate_mix;
        }
        // This answers the factor from the bone's scale to the mixed one, and takes it for the scale.
        float scale_x = bone->ascale_x, scale_y = bone->ascale_y;
        if (scale_mix != 0) {
            if (scale_x != 0)
                scale_x =
                    (scale_x + (target->ascale_x - scale_x + data.offset_scale_x) * scale_mix) / scale_x;
            if (scale_y != 0)
                scale_y =
                    (scale_y + (target->ascale_y - scale_y + data.offset_scale_y) * scale_mix) / scale_y;
        }
        // The kit mixes the shear into the bone's own pose, not into this one, so it shows from the next
        // update on and goes on adding up while nothing keys the shear.
        const float shear_y = bone->ashear_y;
        if (shear_mix != 0) {
            bone->shear_y += wrapped_degrees(target->ashear_y - shear_y + data.offset_shear_y) * shear_mix;
        }
        bone->updateWorldTransform(x, y, rotation, scale_x, scale_y, bone->ashear_x, shear_y);
    }
}

void TransformConstraint::apply_relative_local() {
    if (!target->applied_valid) target->updateAppliedTransform();
    for (Bone* const bone : bones) {
        if (!bone->applied_valid) bone->updateAppliedTransform();

        float rotation = bone->arotation;
        // Adds the target's rotation without wrapping: 10 plus half of 30 + 5 gives 27.5.
        if (rotate_mix != 0) rotation += (target->arotation + data.offset_rotation) * rotate_mix;
        float x = bone->ax, y = bone->ay;
        if (translate_mix != 0) {
            x += (target->ax + data.offset_x) * translate_mix;
            y += (target->ay + data.offset_y) * translate_mix;
        }
        float scale_x = bone->ascale_x, scale_y = bone->ascale_y;
        if (scale_mix != 0) {
            // A target scale of 3 at mix 0.5 doubles the bone's scale, and a target scale of 1
            // leaves it alone.
            scale_x *= (target->ascale_x - 1 + data.offset_scale_x) * scale_mix + 1;
            scale_y *= (target->ascale_y - 1 + data.offset_scale_y) * scale_mix + 1;
        }
        float shear_y = bone->ashear_y;
        if (shear_mix != 0) shear_y += (target->ashear_y + data.offset_shear_y) * shear_mix;
        bone->updateWorldTransform(x, y, rotation, scale_x, scale_y, bone->ashear_x, shear_y);
    }
}

}  // namespace spine
