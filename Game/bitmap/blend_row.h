#pragma once

#include <span>

#include "bitmap/color.h"

namespace lvx {

// `blend_pixel` for `count` pixels in a row, several at a time. The rows must not overlap; opacity is 0..255.
void blend_row(Color* target, const Color* source, int count, unsigned opacity);

// Layers that are blended one after another, as `blend_row` does at full opacity, often meet only transparent
// pixels or leave a pixel alone. There what they give together, `over_clear`, is all there is to write: it is
// what they make of a transparent pixel, and transparent where none of them reaches.

// Writes `over_clear` while every pixel is transparent or out of the layers' reach. Returns how many pixels
// it did, up to the first one that needs the layers themselves.
int blend_over_clear(Color* target, const Color* over_clear, int count);

// Blends the layers in turn, each as `blend_row` does at full opacity, wherever `over_clear` cannot stand in.
void blend_layers(Color* target, const Color* over_clear, std::span<const Color* const> layers, int count);

}  // namespace lvx
