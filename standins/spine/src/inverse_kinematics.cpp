/*
 * Turns one or two bones toward the world position of a target bone. `update` picks the solver by
 * the number of bones. Each solver reads the bones' applied local values, brings the target into
 * the space above the chain, solves for angles there, and hands the blended local values to
 * `updateWorldTransform`. The target's world position is read as it stands, so it has to be up to
 * date before `update` runs.
 */
#include <algorithm>

#include "pose_math.h"
#include "spine/skeleton.h"

namespace spine {
namespace {

// The transform that a bone's local values are in: its parent's, or the skeleton's for the root.
struct ParentSpace {
    explicit ParentSpace(const Bone& bone) {
        if (const Bone* const parent = bone.parent) {
            a = parent->a, b = parent->b, c = parent->c, d = parent->d;
            world_x = parent->world_x, world_y = parent->world_y;
        } else {
            // For a root, `b` and `c` keep their zeros: its space is the skeleton's scale and
            // position with no rotation.
            a = bone.skeleton.scale_x, d = bone.skeleton.scale_y;
            world_x = bone.skeleton.x, world_y = bone.skeleton.y;
        }
    }

    float a = 1, b = 0, c = 0, d = 1, world_x = 0, world_y = 0;
};

// Takes off or adds one turn at most, so the result is within half a turn only for input from -540
// to 540. 270 becomes -90, which lets a partial mix go the short way round.
float wrapped(float degrees) {
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}

}  // namespace

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : data(data), target(&skeleton.bones[data.target]) {
    // The addresses are kept, so the skeleton's bones must not move in memory while the constraint
    // lives.
    for (const std::size_t bone : data.bones) bones.push_back(&skeleton.bones[bone]);
    setToSetupPose();
}

// Copies the values that a pose may change. `uniform` is not among them; `update` reads it from
// the data.
void IkConstraint::setToSetupPose() {
    bend_direction = data.bend_direction;
    compress = data.compress;
    stretch = data.stretch;
    mix = data.mix;
    softness = data.softness;
}

void IkConstraint::update() {
    // `Builder::add_ik_constraint` lets one or two bones through, so the other branch has two.
    // Bend direction and softness mean nothing for a single bone; compressing and `uniform` are
    // not used for two.
    if (bones.size() == 1) {
        apply(*bones[0], target->world_x, target->world_y, compress, stretch, data.uniform, mix);
    } else {
        apply(*bones[0], *bones[1], target->world_x, target->world_y, bend_direction, stretch, softness, mix);
    }
}

void IkConstraint::apply(Bone& bone, float target_x, float target_y, bool compress, bool stretch,
                         bool uniform, float alpha) {
    // The applied values are stale after something wrote the world matrix directly, as the path
    // constraint does. The solver starts from them, so they are worked out again first.
    if (!bone.applied_valid) bone.updateAppliedTransform();
    const ParentSpace p(bone);
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    // Starts from minus the angle that the bone has already, so that adding the target's angle
    // leaves the turn still to make. With the bone at 30 degrees and the target at 90 that is 60,
    // and a mix of 0.5 ends at 60.
    float rotation_ik = -bone.ashear_x - bone.arotation;
    float tx, ty;
    if (bone.data.mode == TransformMode::only_translation) {
        tx = target_x - bone.world_x;
        ty = target_y - bone.world_y;
    } else {
        if (bone.data.mode == TransformMode::no_rotation_or_reflection) {
            const float sx = bone.skeleton.scale_x, sy = bone.skeleton.scale_y;
            // Replaces the parent's y axis by one at right angles to its x axis that keeps the
            // size of the determinant but makes it positive. This drops a reflection, and the
            // parent's own angle is added to the turn instead.
            const float s = std::abs(pa * pd - pb * pc) / (pa * pa + pc * pc);
            const float sa = pa / sx, sc = pc / sy;
            pb = -sc * s * sx;
            pd = sa * s * sy;
            rotation_ik += atan2_deg(sc, sa);
        }
        const float x = target_x - p.world_x, y = target_y - p.world_y;
        const float d = pa * pd - pb * pc;
        // Multiplies by the inverse of the parent's matrix, which gives the target in the bone's
        // local space, from the bone's origin.
        tx = (x * pd - y * pb) / d - bone.ax;
        ty = (y * pa - x * pc) / d - bone.ay;
    }
    rotation_ik += atan2_deg(ty, tx);
    // A negative x scale makes the bone point backwards, so it needs half a turn more.
    if (bone.ascale_x < 0) rotation_ik += 180;
    rotation_ik = wrapped(rotation_ik);

    float sx = bone.ascale_x, sy = bone.ascale_y;
    if (compress || stretch) {
        // In these modes the distance is taken in world coordinates, since the parent's scale does
        // not count for the bone's length.
        if (bone.data.mode == TransformMode::no_scale ||
            bone.data.mode == TransformMode::no_scale_or_reflection) {
            tx = target_x - bone.world_x;
            ty = target_y - bone.world_y;
        }
        // With a negative x scale `length` is negative too, and neither condition below can hold:
        // such a bone turns but keeps its scale.
        const float length = bone.data.length * sx, distance = std::sqrt(tx * tx + ty * ty);
        // A stretch needs a bone of some length; a compression is worked out even for one without.
        if ((compress && distance < length) || (stretch && distance > length && length > 0.0001f)) {
            // A bone of length 100 with its target at 150 and a mix of 0.5 is scaled by 1.25.
            const float s = (distance / length - 1) * alpha + 1;
            sx *= s;
            if (uniform) sy *= s;
        }
    }
    bone.updateWorldTransform(bone.ax, bone.ay, bone.arotation + rotation_ik * alpha, sx, sy, bone.ashear_x,
                              bone.ashear_y);
}

void IkConstraint::apply(Bone& parent, Bone& child, float target_x, float target_y, int bend_direction,
                         bool stretch, float softness, float alpha) {
    // Without any mix the parent is left alone, and the child just runs its own update.
    if (alpha == 0) return child.update();
    if (!parent.applied_valid) parent.updateAppliedTransform();
    if (!child.applied_valid) child.updateAppliedTransform();

    const float px = parent.ax, py = parent.ay;
    // The triangle is solved with positive scales. The signs come back at the end: `os1` and `os2`
    // as half turns, `s2` as the sense of turning. With both of the parent's scales negative `s2`
    // is 1 again, as that is a rotation and no mirroring.
    float psx = parent.ascale_x, sx = psx, psy = parent.ascale_y, csx = child.ascale_x;
    int os1, os2, s2;
    if (psx < 0) {
        psx = -psx;
        os1 = 180;
        s2 = -1;
    } else {
        os1 = 0;
        s2 = 1;
    }
    if (psy < 0) {
        psy = -psy;
        s2 = -s2;
    }
    if (csx < 0) {
        csx = -csx;
        os2 = 180;
    } else {
        os2 = 0;
    }

    // Where the child's joint is, in world coordinates. An unevenly scaled parent keeps it on its x axis.
    const float cx = child.ax;
    float cy, cwx, cwy, a = parent.a, b = parent.b, c = parent.c, d = parent.d;
    const bool uniform = std::abs(psx - psy) <= 0.0001f;
    if (!uniform) {
        cy = 0;
        cwx = a * cx + parent.world_x;
        cwy = c * cx + parent.world_y;
    } else {
        cy = child.ay;
        cwx = a * cx + b * cy + parent.world_x;
        cwy = c * cx + d * cy + parent.world_y;
    }

    // The joint and the target in the space of the parent's parent, from the parent's origin.
    const ParentSpace pp(parent);
    a = pp.a, b = pp.b, c = pp.c, d = pp.d;
    // One over the determinant, to invert the matrix for both the joint and the target.
    const float id = 1 / (a * d - b * c);
    float x = cwx - pp.world_x, y = cwy - pp.world_y;
    const float dx = (x * d - y * b) * id - px, dy = (y * a - x * c) * id - py;
    const float l1 = std::sqrt(dx * dx + dy * dy);
    float l2 = child.data.length * csx, a1, a2;
    // The joint lies on the parent's origin, so there is no triangle to solve. The parent is aimed
    // as a single bone and the child gets a rotation of 0.
    if (l1 < 0.0001f) {
        apply(parent, target_x, target_y, false, stretch, false, alpha);
        child.updateWorldTransform(cx, cy, 0, child.ascale_x, child.ascale_y, child.ashear_x, child.ashear_y);
        return;
    }
    x = target_x - pp.world_x;
    y = target_y - pp.world_y;
    float tx = (x * d - y * b) * id - px, ty = (y * a - x * c) * id - py;
    float dd = tx * tx + ty * ty;

    // Softness draws the target in as the limb nears its full reach, so that it does not snap straight.
    if (softness != 0) {
        softness *= psx * (csx + 1) / 2;
        // `sd` is how far the target is inside the soft zone, which begins `softness` before full
        // reach. With a reach of 100, a softness of 20 and the target at 100, `sd` is 20, `p`
        // comes to 0.05 and the target is drawn in to 95. From 120 on it lies exactly at 100.
        const float td = std::sqrt(dd), sd = td - l1 - l2 * psx + softness;
        if (sd > 0) {
            float p = std::min(1.0f, sd / (softness * 2)) - 1;
            p = (sd - softness * (1 - p * p)) / td;
            tx -= p * tx;
            ty -= p * ty;
            dd = tx * tx + ty * ty;
        }
    }

    if (uniform) {
        l2 *= psx;
        // The law of cosines gives the bend at the joint. Two lengths of 50 and a squared distance
        // of 5000 give 0, a quarter turn.
        float cosine = (dd - l1 * l1 - l2 * l2) / (2 * l1 * l2);
        // Below -1 the target is too near and the limb folds up; above 1 it is out of reach and
        // the limb is straight, which is the one case that may stretch.
        if (cosine < -1) {
            cosine = -1;
        } else if (cosine > 1) {
            cosine = 1;
            if (stretch) sx *= (std::sqrt(dd) / (l1 + l2) - 1) * alpha + 1;
        }
        a2 = std::acos(cosine) * bend_direction;
        a = l1 + l2 * cosine;
        b = l2 * std::sin(a2);
        // The limb's tip is at (`a`, `b`) when the parent lies along the x axis. This is the angle
        // from there to the target, from a cross and a dot product in one call.
        a1 = std::atan2(ty * a - tx * b, tx * a + ty * b);
    } else {
        // The child's tip runs on an ellipse: the nearest root of a quadratic, else the nearest or the
        // farthest point of the ellipse.
        a = psx * l2;
        b = psy * l2;
        const float aa = a * a, bb = b * b, ta = std::atan2(ty, tx);
        // The tip must lie on an ellipse around the joint and as far from the origin as the
        // target. Eliminating y leaves a quadratic in the tip's x, with `c2`, `c1` and `c` as its
        // coefficients.
        c = bb * l1 * l1 + aa * dd - aa * bb;
        const float c1 = -2 * bb * l1, c2 = bb - aa;
        d = c1 * c1 - 4 * c2 * c;
        bool solved = false;
        if (d >= 0) {
            float q = std::sqrt(d);
            // Giving the root the sign of `c1` avoids subtracting two nearly equal numbers; the
            // second solution then follows from `c / q`.
            if (c1 < 0) q = -q;
            q = -(c1 + q) / 2;
            const float r0 = q / c2, r1 = c / q;
            const float r = std::abs(r0) < std::abs(r1) ? r0 : r1;
            // A larger `r` would leave no real y at the target's distance.
            if (r * r <= dd) {
                y = std::sqrt(dd - r * r) * bend_direction;
                a1 = ta - std::atan2(y, r);
                // Dividing by the parent's scales turns the ellipse back into a circle, where the
                // child's angle can be read.
                a2 = std::atan2(y / psy, (r - l1) / psx);
                solved = true;
            }
        }
        if (!solved) {
            // Candidates for the nearest and farthest points are the two ends of the ellipse's x
            // axis, at angles pi and 0, and the angle between them where the distance has another
            // extreme, if there is one.
            float min_angle = pi, min_x = l1 - a, min_dist = min_x * min_x, min_y = 0;
            float max_angle = 0, max_x = l1 + a, max_dist = max_x * max_x, max_y = 0;
            c = -a * l1 / (aa - bb);
            if (c >= -1 && c <= 1) {
                c = std::acos(c);
                x = a * std::cos(c) + l1;
                y = b * std::sin(c);
                d = x * x + y * y;
                if (d < min_dist) {
                    min_angle = c;
                    min_dist = d;
                    min_x = x;
                    min_y = y;
                }
                if (d > max_dist) {
                    max_angle = c;
                    max_dist = d;
                    max_x = x;
                    max_y = y;
                }
            }
            if (dd <= (min_dist + max_dist) / 2) {
                a1 = ta - std::atan2(min_y * bend_direction, min_x);
                a2 = min_angle * bend_direction;
            } else {
                a1 = ta - std::atan2(max_y * bend_direction, max_x);
                a2 = max_angle * bend_direction;
            }
        }
    }

    // The angle of the joint off the parent's x axis. The solution is measured from the line to
    // the joint, so the parent's angle loses this and the child's gains it.
    const float os = std::atan2(cy, cx) * s2;
    float rotation = parent.arotation;
    a1 = wrapped((a1 - os) * degrees_per_radian + os1 - rotation);
    // The parent goes before the child, whose local values are in its space. Its shear is set to
    // 0, as the solution does not reckon with one.
    parent.updateWorldTransform(px, py, rotation + a1 * alpha, sx, parent.ascale_y, 0, 0);
    rotation = child.arotation;
    a2 = wrapped(((a2 + os) * degrees_per_radian - child.ashear_x) * s2 + os2 - rotation);
    child.updateWorldTransform(cx, cy, rotation + a2 * alpha, child.ascale_x, child.ascale_y, child.ashear_x,
                               child.ashear_y);
}

}  // namespace spine
