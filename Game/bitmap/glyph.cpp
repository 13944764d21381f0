#include "bitmap/glyph.h"

#include "bitmap/blend.h"
#include "bitmap/fill.h"

namespace lvx {
namespace {

struct Offset {
    int x, y;
};

constexpr Offset gray_outline[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr Offset mono_outline[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
constexpr Offset shadow_offset{1, 1};

void blend_mask(const Pixels& target, const GlyphMask& mask, std::int64_t x, std::int64_t y, Gradient colors,
                unsigned opacity) {
    const Area visible = Area{x, y, x + mask.width, y + mask.height}.clipped(target.width, target.height);
    const bool graded = colors.top != colors.bottom && visible.height() > 1;
    for (int row = visible.top; row < visible.bottom; ++row) {
        const Color color =
            graded ? color_between(colors.top, colors.bottom, row - visible.top, visible.height() - 1)
                   : colors.top;
        for (int column = visible.left; column < visible.right; ++column) {
            const unsigned alpha = color.alpha * mask.level(column - x, row - y) / GlyphMask::full;
            blend_pixel(target.row(row)[column], color, alpha * opacity / 255);
        }
    }
}

}  // namespace

Area draw_glyph(const Pixels& target, const GlyphMask& mask, std::int64_t x, std::int64_t y, const Font& font,
                const std::optional<Gradient>& gradient) {
    // The edges of antialiased text fade with the text's own colour; those of pixel text do not.
    const unsigned edge_opacity = mask.mono ? 255 : font.color->alpha;
    const auto draw_edge = [&](Offset offset, Color color) {
        blend_mask(target, mask, x + offset.x, y + offset.y, {color, color}, edge_opacity);
    };

    if (font.outline) {
        for (Offset offset : mask.mono ? mono_outline : gray_outline) draw_edge(offset, *font.out_color);
    }
    if (font.shadow) draw_edge(shadow_offset, font_shadow_color);
    blend_mask(target, mask, x, y, gradient.value_or(Gradient{*font.color, *font.color}), 255);
    return {x - 1, y - 1, x + mask.width + 1, y + mask.height + 1};
}

}  // namespace lvx
