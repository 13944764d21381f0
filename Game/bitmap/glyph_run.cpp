#include "bitmap/glyph_run.h"

namespace lvx {
namespace {

TextSize measure(GlyphCache& cache, const GlyphCache::Face& face, std::wstring_view text) {
    int pen = 0;
    for (const wchar_t unit : text) {
        const GlyphWidths& widths = cache.widths(face, unit);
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

    Area changed;
    int pen = 0;
    for (const wchar_t unit : text) {
        const GlyphShape& shape = cache.shape(*face, unit, squeeze, font.pixel);
        pen = std::max(pen, -shape.left);  // nothing hangs out before the start of the line
        const std::int64_t x = layout.x + pen + shape.left, y = layout.y + shape.top;
        changed = changed.united(
            draw_glyph(target, shape.mask, x, y, font, gradient).clipped(target.width, target.height));
        pen = advance(pen, cache.widths(*face, unit));
    }
    return changed;
}

}  // namespace lvx
