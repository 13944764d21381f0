#pragma once

#include "bitmap/pixels.h"

namespace lvx {

struct TextSize {
    int width = 0;
    int height = 0;
};

// Where a line of text starts in its box, and how much its glyphs are squeezed.
struct TextLayout {
    // Alignment 1 centres the text and 2 puts it right; any other puts it left.
    constexpr TextLayout(const Area& box, TextSize text, int alignment) {
        // Glyphs keep their full width only in a box 15 % wider than the text and its outline.
        const double outlined = text.width + 2.0;
        scale = std::clamp(box.width() / outlined - 0.15, 0.6, 1.0);

        const std::int64_t spare = box.width() - static_cast<std::int64_t>(outlined * scale);
        x = box.left + (alignment == 1 ? spare / 2 : alignment == 2 ? spare : 0);
        y = box.top + std::max<std::int64_t>((box.height() - text.height) / 2, 0);
    }

    std::int64_t x;
    std::int64_t y;
    double scale;
};

}  // namespace lvx
