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

// The colours of a glyph's copies: its outline, its shadow and its body, laid in that order.
struct GlyphStyle {
    GlyphStyle() = default;
    GlyphStyle(const Font& font, bool mono, Color body);

    bool operator==(const GlyphStyle&) const = default;

    Color body;
    Color outline;                  // transparent without an outline
    std::uint8_t edge_opacity = 0;  // of the outline and the shadow, when there are any
    bool outlined = false;
    bool shadowed = false;
};

// A glyph whose copies are already laid over a transparent picture, for drawing it again in the same colours:
// where it is drawn over transparent pixels, those are all there is to write.
struct LaidGlyph {
    // The part of the picture that the copies reach, around the mask's box.
    int margin() const { return style.outlined || style.shadowed ? 1 : 0; }
    int width() const { return mask.width + 2 * margin(); }
    int height() const { return mask.height + 2 * margin(); }
    int stride() const;

    GlyphMask mask;
    GlyphStyle style;
    std::vector<Color> pixels;  // rows of `stride`, each followed by transparent ones
};

LaidGlyph lay_glyph(GlyphMask mask, const GlyphStyle& style);

// Draws with the mask's box at (x, y). Returns an area that holds every pixel it changed.
Area draw_glyph(const Pixels& target, const LaidGlyph& glyph, std::int64_t x, std::int64_t y);

// Draws with the box's corner at (x, y), in the font's colour unless there is a gradient.
// Returns an area that holds every pixel it changed.
Area draw_glyph(const Pixels& target, const GlyphMask& mask, std::int64_t x, std::int64_t y, const Font& font,
                const std::optional<Gradient>& gradient);

}  // namespace lvx
