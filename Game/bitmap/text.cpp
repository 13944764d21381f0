#include "bitmap/text.h"

#include "bitmap/gdi_font.h"
#include "host/runtime/text_encoding.h"

namespace lvx {

TextSize measure_text(const Bitmap& bitmap, std::string_view text) {
    return bitmap.font ? GdiFont(*bitmap.font).measure(utf8_to_utf16(text)) : TextSize{};
}

void draw_text_run(Bitmap& bitmap, const Area& box, std::string_view text, int alignment,
                   const std::optional<Gradient>& gradient) {
    if (!bitmap.font || text.empty()) return;
    const std::wstring units = utf8_to_utf16(text);
    const GdiFont glyphs(*bitmap.font);
    const TextLayout layout(box, glyphs.measure(units), alignment);

    const Pixels pixels = bitmap.read();
    GlyphMask mask;
    int pen = 0;
    for (const wchar_t unit : units) {
        const POINT corner = glyphs.render(unit, layout.scale, mask);
        pen = std::max<int>(pen, -corner.x);  // nothing hangs out before the start of the line
        const std::int64_t x = layout.x + pen + corner.x, y = layout.y + corner.y;
        bitmap.mark_changed(draw_glyph(pixels, mask, x, y, *bitmap.font, gradient));
        pen = glyphs.advance(pen, unit);
    }
}

}  // namespace lvx
