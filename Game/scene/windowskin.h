// Where things lie in a windowskin, and the pictures that a window composes from them.
#pragma once

#include "bitmap/bitmap.h"

namespace lvx {

// Up, left, right, down.
constexpr RectData arrow_regions[] = {{88, 16, 16, 8}, {80, 24, 8, 16}, {104, 24, 8, 16}, {88, 40, 16, 8}};

constexpr int pause_frames = 4;
constexpr RectData pause_region(int frame) { return {96 + 16 * (frame % 2), 64 + 16 * (frame / 2), 16, 16}; }

// Each covers the whole of a transparent `target`.
void compose_back(Bitmap& target, Bitmap& skin, int indent);
void compose_frame(Bitmap& target, Bitmap& skin);
void compose_cursor(Bitmap& target, Bitmap& skin);

}  // namespace lvx
