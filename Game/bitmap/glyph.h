// Blends one character's shape into a picture, with its outline and its shadow.
#pragma once

#include <optional>
#include <vector>

#include "bitmap/font.h"
#include "bitmap/pixels.h"

namespace lvx {

// How much of each pixel of its box a glyph covers, laid out as GDI renders it.
struct GlyphMask {
    static constexpr unsigned full = 64;

    // Rows are padded to whole 32-bit words.
    int pitch() const { return mono ? (width + 31) / 32 * 4 : (width + 3) / 4 * 4; }

    unsigned level(int x, int y) const {
        if (mono) return bytes[y * pitch() + x / 8] & 0x80 >> x % 8 ? full : 0;
        return std::min<unsigned>(bytes[y * pitch() + x], full);
    }

    int width = 0;
    int height = 0;
    bool mono = false;  // one bit to a pixel instead of one byte
    std::vector<std::uint8_t> bytes;
};

// The colours of the first and the last visible row of each glyph.
struct Gradient {
    Color top;
    Color bottom;
};

// Draws with the box's corner at (x, y), in the font's colour unless there is a gradient.
// Returns an area that holds every pixel it changed.
Area draw_glyph(const Pixels& target, const GlyphMask& mask, std::int64_t x, std::int64_t y, const Font& font,
                const std::optional<Gradient>& gradient);

}  // namespace lvx
