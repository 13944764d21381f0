#include "bitmap/text.h"

#include "bitmap/gdi_font.h"
#include "bitmap/glyph_run.h"
#include "host/runtime/text_encoding.h"

namespace lvx {
namespace {

// Room for over a thousand characters of the usual sizes laid in one colour, or thousands of masks alone: the
// characters of many scenes, in a few faces.
constexpr std::size_t glyph_cache_bytes = 4 << 20;
constexpr std::size_t glyph_cache_faces = 16;  // each holds a GDI font and a device context

GlyphCache& glyph_cache() {
    static GlyphCache cache(
        [](const FaceKey& key) -> std::unique_ptr<GlyphSource> { return GdiFont::make(key); },
        glyph_cache_bytes, glyph_cache_faces);
    return cache;
}

}  // namespace

TextSize measure_text(const Bitmap& bitmap, std::string_view text) {
    if (!bitmap.font) return {};
    return with_utf16(
        text, [&](std::wstring_view units) { return measure_glyphs(glyph_cache(), *bitmap.font, units); });
}

void draw_text_run(Bitmap& bitmap, const Area& box, std::string_view text, int alignment,
                   const std::optional<Gradient>& gradient) {
    if (!bitmap.font || text.empty()) return;
    with_utf16(text, [&](std::wstring_view units) {
        bitmap.mark_changed(
            draw_glyphs(bitmap.read(), glyph_cache(), *bitmap.font, box, units, alignment, gradient));
    });
}

}  // namespace lvx
