// A line of UTF-16 text, one glyph to a unit, measured and drawn with the glyphs of a cache.
#pragma once

#include <string_view>

#include "bitmap/glyph_cache.h"
#include "bitmap/text_layout.h"

namespace lvx {

// Nothing, when the font cannot be rendered.
TextSize measure_glyphs(GlyphCache& cache, const Font& font, std::wstring_view text);

// The box places and squeezes the text, but does not clip it. Returns an area that holds every pixel it
// changed.
Area draw_glyphs(const Pixels& target, GlyphCache& cache, const Font& font, const Area& box,
                 std::wstring_view text, int alignment, const std::optional<Gradient>& gradient);

}  // namespace lvx
