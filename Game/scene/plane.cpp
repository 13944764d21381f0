/*
 * Turns a plane's origin and zoom into a texture scale and offset. `reset` fixes the area, and
 * `prepare_frame` fits the quad to it and works out the tiling anew.
 */
#include "scene/plane.h"

#include <cmath>

#include "host/runtime/game_window.h"

namespace lvx {

// Whole tiles are taken off the origin: far from zero, a float no longer tells neighbouring pixels apart.
Plane::Tiling Plane::Tiling::of(double area_size, double tile_size, int origin) {
    // An area of 640, tiles of 64 and an origin of 70 give a scale of 10 and an offset of -6 / 64.
    return {static_cast<float>(area_size / tile_size),
            static_cast<float>(-std::fmod(origin, tile_size) / tile_size)};
}

// An infinity or a NaN in either one carries over into the sum.
bool Plane::Tiling::finite() const { return std::isfinite(scale + offset); }

void Plane::reset() {
    Sprite::reset();
    addressing = D3DTADDRESS_WRAP;
    ox = oy = 0;
    zoom_x = zoom_y = 1;
    area = {0, 0, screen_width, screen_height};
}

void Plane::prepare_frame() {
    if (!bitmap) return;
    *src_rect = {0, 0, bitmap->width, bitmap->height};
    Sprite::zoom_x = static_cast<float>(area.width()) / bitmap->width;
    Sprite::zoom_y = static_cast<float>(area.height()) / bitmap->height;
    across = Tiling::of(area.width(), double{zoom_x} * bitmap->width, ox);
    down = Tiling::of(area.height(), double{zoom_y} * bitmap->height, oy);
    // A zoom of zero divides by zero, and the quad is then left out.
    skip_default_quad = !across.finite() || !down.finite();
}

}  // namespace lvx
