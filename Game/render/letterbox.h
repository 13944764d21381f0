#pragma once

#include <algorithm>

#include "render/sprite_math.h"

namespace lvx {

// The game screen on a display: as large as fits, with its aspect kept, in the middle.
struct Letterbox {
    constexpr Letterbox(Vector2 screen, Vector2 display)
        : scale(std::min(display.x / screen.x, display.y / screen.y)),
          offset{(display.x - screen.x * scale) * 0.5f, (display.y - screen.y * scale) * 0.5f} {}

    float scale;
    Vector2 offset;
};

}  // namespace lvx
