// From a point of the window's client area to the pixel of the game screen that is shown there.
#pragma once

#include "render/sprite_math.h"

namespace lvx {

struct Point {
    bool operator==(const Point&) const = default;

    int x = 0;
    int y = 0;
};

// In a window. A point outside the client area maps to one outside the screen.
Point map_stretched(Point client, Vector2 screen, Vector2 window);

// In fullscreen. A point on the bars maps to the nearest edge of the screen.
Point map_letterboxed(Point client, Vector2 screen, Vector2 display);

}  // namespace lvx
