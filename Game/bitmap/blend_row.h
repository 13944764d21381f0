#pragma once

#include "bitmap/color.h"

namespace lvx {

// `blend_pixel` for `count` pixels in a row, several at a time. The rows must not overlap; opacity is 0..255.
void blend_row(Color* target, const Color* source, int count, unsigned opacity);

// Layers that are blended one after another with `blend_row` at full opacity often meet only transparent
// pixels, or leave a pixel alone. There what they give together, `over_clear`, is all there is to write: what
// they make of a transparent pixel, and transparent where none of them reaches. Writes it while every pixel
// is so, and returns how many it did, up to the first pixel that needs the layers themselves.
int blend_over_clear(Color* target, const Color* over_clear, int count);

}  // namespace lvx
