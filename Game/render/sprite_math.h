// The arithmetic of placing and colouring a sprite.
#pragma once

#include "bitmap/color.h"
#include "bitmap/tone.h"
#include "render/flash.h"

namespace lvx {

struct Vector2 {
    bool operator==(const Vector2&) const = default;

    float x = 0;
    float y = 0;
};

constexpr Vector2 size_of(int width, int height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Takes the point (x, y) to x * across + y * down + offset.
struct Transform {
    static constexpr Transform scaling(Vector2 factor, Vector2 offset = {}) {
        return {{factor.x, 0}, {0, factor.y}, offset};
    }

    bool finite() const;

    Vector2 across{1, 0};
    Vector2 down{0, 1};
    Vector2 offset;
};

struct Placement {
    Vector2 position;  // where the origin lands
    Vector2 origin;    // in the unmirrored picture
    Vector2 zoom{1, 1};
    Vector2 shear;
    float angle = 0;  // degrees, counter-clockwise
    bool mirror = false;
    float width = 0;  // of the picture that is mirrored
};

// From the source rectangle's pixels to the target's: shear, mirror, zoom and rotation, all about the origin.
Transform world_transform(const Placement& placement);

// A child's colour and tone under its parent's.
Color compose_color(Color parent, Color own);
Tone compose_tone(const Tone& parent, const Tone& own);

// The flash laid over the colour.
ColorF blend_color(Color color, const ColorF& flash);

}  // namespace lvx
