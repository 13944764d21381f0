#include "render/sprite_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lvx {

bool Transform::finite() const {
    return std::isfinite(across.x + across.y + down.x + down.y + offset.x + offset.y);
}

Transform world_transform(const Placement& placement) {
    const auto& [position, origin, zoom, shear, angle, mirror, width] = placement;
    const auto radians = static_cast<float>(-angle * std::numbers::pi / 180);
    const float cosine = angle == 0 ? 1 : std::cos(radians);
    const float sine = angle == 0 ? 0 : std::sin(radians);
    const Vector2 scale{mirror ? -zoom.x : zoom.x, zoom.y};
    const auto scale_and_turn = [&](float x, float y) {
        return Vector2{x * scale.x * cosine - y * scale.y * sine, x * scale.x * sine + y * scale.y * cosine};
    };

    const Vector2 centre{mirror ? width - origin.x : origin.x, origin.y};
    const Vector2 corner = scale_and_turn(-shear.x * origin.y - centre.x, -shear.y * origin.x - centre.y);
    return {scale_and_turn(1, shear.y),
            scale_and_turn(shear.x, 1),
            {position.x + corner.x, position.y + corner.y}};
}

Color compose_color(Color parent, Color own) {
    if (own.alpha == 0 && parent.alpha == 0) return {};
    const float a = own.alpha / 255.0f;
    const float b = parent.alpha / 255.0f;
    const auto own_share = static_cast<float>(double{a} / (double{a} + b));
    const auto parent_share = static_cast<float>(1.0 - own_share);
    const auto mix = [&](std::uint8_t Color::*channel) {
        return static_cast<int>(parent.*channel * parent_share + own.*channel * own_share);
    };
    const auto alpha = static_cast<int>((1 - (1.0 - b) * (1.0 - a)) * 255);
    return Color::rgba(mix(&Color::red), mix(&Color::green), mix(&Color::blue), alpha);
}

Tone compose_tone(const Tone& parent, const Tone& own) {
    return Tone{parent.red + own.red, parent.green + own.green, parent.blue + own.blue,
                parent.gray + own.gray}
        .clamped();
}

ColorF blend_color(Color color, const ColorF& flash) {
    if (color.alpha == 0 && flash.alpha <= 0) return {};
    const ColorF under = ColorF::of(color);
    const auto alpha = static_cast<float>(1 - (1.0 - under.alpha) * (1.0 - flash.alpha));
    if (alpha <= 0) return {};
    const auto mix = [&](float ColorF::*channel) {
        const float covered = under.*channel * under.alpha;
        return std::clamp((covered + flash.alpha * (flash.*channel - covered)) / alpha, 0.0f, 1.0f);
    };
    return {mix(&ColorF::red), mix(&ColorF::green), mix(&ColorF::blue), std::min(alpha, 1.0f)};
}

}  // namespace lvx
