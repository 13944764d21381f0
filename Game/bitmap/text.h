// One line of UTF-8 text in a bitmap's font. A bitmap without a font measures and draws nothing.
#pragma once

#include "bitmap/bitmap.h"
#include "bitmap/glyph.h"
#include "bitmap/text_layout.h"

namespace lvx {

TextSize measure_text(const Bitmap& bitmap, std::string_view text);

// The box places and squeezes the text, but does not clip it.
void draw_text_run(Bitmap& bitmap, const Area& box, std::string_view text, int alignment,
                   const std::optional<Gradient>& gradient);

}  // namespace lvx
