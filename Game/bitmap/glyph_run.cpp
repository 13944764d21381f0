/*
 * Measures and draws text by moving a pen from unit to unit, with widths taken from the cache.
 * Drawing measures the whole text first, because the layout that gives the position and the
 * squeeze is built from that size. The face is fetched once per call and used throughout, since
 * asking for another could drop it.
 */
#include "bitmap/glyph_run.h"

namespace lvx {
namespace {

TextSize measure(GlyphCache& cache, const GlyphCache::Face& face, std::wstring_view text) {
    int pen = 0;
    for (const wchar_t unit : text) {
        const GlyphWidths& widths = cache.widths(face, unit);
        // With `left` at -2 and the pen at 0, the pen moves to 2 and the ink starts at 0.
        if (widths.inked) pen = std::max(pen, -widths.left);
        pen = advance(pen, widths);
    }
    return {pen, text.empty() ? 0 : face.line.height};
}

}  // namespace

TextSize measure_glyphs(GlyphCache& cache, const Font& font, std::wstring_view text) {
    const GlyphCache::Face* face = cache.face(font);
    return face ? measure(cache, *face, text) : TextSize{};
}

Area draw_glyphs(const Pixels& target, GlyphCache& cache, const Font& font, const Area& box,
                 std::wstring_view text, int alignment, const std::optional<Gradient>& gradient) {
    const GlyphCache::Face* face = cache.face(font);
    if (!face) return {};
    const TextLayout layout(box, measure(cache, *face, text), alignment);
    const std::int32_t squeeze = fixed_squeeze(layout.scale);

    // Text in one colour is drawn from glyphs laid in it beforehand; a gradient depends on what is visible.
    const bool graded = gradient && gradient->top != gradient->bottom;
    // A gradient whose ends agree counts as one colour and replaces the font's.
    const GlyphStyle style(font, font.pixel, gradient ? gradient->top : font.color->record());
    Area changed;
    int pen = 0;
    for (const wchar_t unit : text) {
        const auto place = [&](int left, int top) {
            pen = std::max(pen, -left);  // nothing hangs out before the start of the line
            return std::pair(layout.x + pen + left, layout.y + top);
        };
        Area drawn;
        if (graded) {
            const GlyphShape& shape = cache.shape(*face, unit, squeeze, font.pixel);
            const auto [x, y] = place(shape.left, shape.top);
            drawn = draw_glyph(target, shape.mask, x, y, font, gradient);
        } else {
            const LaidShape& laid = cache.laid(*face, unit, squeeze, style, font.pixel);
            const auto [x, y] = place(laid.left, laid.top);
            drawn = draw_glyph(target, laid.glyph, x, y);
        }
        // A drawn area can reach past the picture, so it is clipped before it is joined.
        changed = changed.united(drawn.clipped(target.width, target.height));
        // Asked for only after drawing, as this call may drop the glyph just drawn. The widths are
        // unsqueezed, as in `measure`.
        pen = advance(pen, cache.widths(*face, unit));
    }
    return changed;
}

}  // namespace lvx
