// Alpha blending of one picture onto another. Any rectangle is allowed, and the two pictures may be the same.
#pragma once

#include "bitmap/pixels.h"

namespace lvx {

// Lays `source`, with `alpha` in place of its own, over `target`. Every faster path gives exactly this.
constexpr void blend_pixel(Color& target, Color source, unsigned alpha) {
    if (alpha == 0) return;
    const unsigned behind = (255 - alpha) * target.alpha / 255;
    const unsigned total = alpha + behind;
    const auto mix = [=](unsigned over, unsigned under) { return (alpha * over + behind * under) / total; };
    target = Color::rgba(mix(source.red, target.red), mix(source.green, target.green),
                         mix(source.blue, target.blue), total);
}

// Stretches `from` over `to`, taking the nearest pixel. A negative side of `from` mirrors the picture.
// Pixels are done row by row from the top left, so a picture blended onto itself reads its own changes.
void blend(const Pixels& target, const Area& to, const Pixels& source, const Area& from, int opacity);

// Repeats `from` over `to`, starting at the first pixel of `to` that is inside the picture.
void blend_tiled(const Pixels& target, const Area& to, const Pixels& source, const Area& from);

}  // namespace lvx
