#include "inverse_kinematics.h"

#include <algorithm>

namespace spine {
namespace {

// The way from the bone to the target, in the axes that its rotation is measured in.
Point way_to(Point target, const Bone& bone) {
    const Axes axes = bone.ignores_scale() ? bone.parent_frame().axes : bone.inherited_axes();
    return axes.undo(target - bone.in_skeleton.origin);
}

// The direction of a bone's x axis when its rotation is 0.
float rest_direction(const Placement& bone) { return bone.shear.x + (bone.scale.x < 0 ? 180 : 0); }

void turn(Placement& bone, float rotation, float mix) {
    bone.rotation += shortest_turn(rotation - bone.rotation) * mix;
}

// Holds a limb back from snapping straight: the last `softness` of its reach takes twice that distance.
float softened(float distance, float reach, float softness) {
    const float start = reach - softness;
    if (softness <= 0 || distance <= start) return distance;
    const float progress = std::min((distance - start) / (2 * softness), 1.0f);
    return start + softness * progress * (2 - progress);
}

// The bend, in degrees, that puts the tip at `distance`. The upper bone's scale squashes the circle that the
// tip runs on, so the squared distance is a quadratic in the bend's cosine; with an even scale it is linear,
// which is the law of cosines.
float bend_for(double distance, double upper_length, double lower_length, Point scale) {
    const double along = scale.x * scale.x;
    const double across = scale.y * scale.y;
    const double a = (along - across) * lower_length * lower_length;
    const double b = 2 * along * upper_length * lower_length;
    const double c =
        along * upper_length * upper_length + across * lower_length * lower_length - distance * distance;
    const double discriminant = b * b - 4 * a * c;
    const double cosine = discriminant < 0 ? -b / (2 * a) : -2 * c / (b + std::sqrt(discriminant));
    return std::isnan(cosine) ? 0 : std::acos(std::clamp(cosine, -1.0, 1.0)) / radians_per_degree;
}

}  // namespace

void aim_bone(Bone& bone, Point target, const IkSettings& settings, bool uniform) {
    Placement& own = bone.constrained;
    const Point way = way_to(target, bone);
    turn(own, way.angle() - rest_direction(own), settings.mix);

    const float distance = (bone.ignores_scale() ? target - bone.in_skeleton.origin : way).length();
    const float length = bone.data.length * std::abs(own.scale.x);
    if (length > negligible && (distance < length ? settings.compress : settings.stretch)) {
        const float factor = mixed(1.0f, distance / length, settings.mix);
        own.scale = own.scale.scaled({factor, uniform ? factor : 1});
    }
}

void bend_limb(Bone& upper_bone, Bone& lower_bone, Point target, const IkSettings& settings) {
    Placement& upper = upper_bone.constrained;
    Placement& lower = lower_bone.constrained;

    // The solution needs the upper bone unsheared and, where its scale is uneven, the joint on its x axis.
    const bool even = std::abs(std::abs(upper.scale.x) - std::abs(upper.scale.y)) < 1e-4f;
    upper.shear = {};
    if (!even) lower.position.y = 0;

    const float upper_length = lower.position.length();
    const float lower_length = lower_bone.data.length * std::abs(lower.scale.x);
    const float scale = std::abs(upper.scale.x);
    const float reach = (upper_length + lower_length) * scale;
    const Point way = way_to(target, upper_bone);
    const float distance = softened(way.length(), reach, settings.softness * scale);

    const bool reflected = (upper.scale.x < 0) != (upper.scale.y < 0);
    const float bend = bend_for(distance, upper_length, lower_length, upper.scale);
    const float direction = lower.position.angle() + (settings.bend_positive != reflected ? bend : -bend);
    const Point tip = (lower.position + Point::toward(direction) * lower_length).scaled(upper.scale);
    turn(upper, way.angle() - tip.angle(), settings.mix);
    turn(lower, direction - rest_direction(lower), settings.mix);

    if (settings.stretch && even && distance > reach && reach > negligible) {
        upper.scale.x *= mixed(1.0f, distance / reach, settings.mix);
    }
}

}  // namespace spine
