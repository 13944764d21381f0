#pragma once

#include "bitmap/color.h"

namespace lvx {

// `blend_pixel` for `count` pixels in a row, several at a time. The rows must not overlap; opacity is 0..255.
void blend_row(Color* target, const Color* source, int count, unsigned opacity);

}  // namespace lvx
