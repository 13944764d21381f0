/*
 * Renders the glyphs of one face through a memory device context that keeps the face's font
 * selected for the object's whole life. `make` creates both, selects the font and only then reads
 * the line metrics, since GDI measures whatever font is selected. The measuring and rendering
 * methods query that same context, so they depend on the selection staying in place.
 */
#include "bitmap/gdi_font.h"

#include "host/runtime/memory_budget.h"

namespace lvx {
namespace {

// GDI cuts the names of its families to the same length.
LOGFONTW logfont_of(std::wstring_view face) {
    LOGFONTW logfont{};
    logfont.lfCharSet = DEFAULT_CHARSET;
    // One unit short of the array, so the zeroed last element still ends the name.
    face.copy(logfont.lfFaceName, LF_FACESIZE - 1);
    return logfont;
}

LOGFONTW logfont_of(const FaceKey& key) {
    LOGFONTW logfont = logfont_of(key.face);
    logfont.lfHeight = key.size;
    logfont.lfWeight = key.bold ? FW_HEAVY : FW_NORMAL;
    logfont.lfItalic = key.italic;
    return logfont;
}

// Scales x by `squeeze` and leaves y at 1. FIXED keeps its fraction in the low 16 bits and its
// whole part in the high ones, just as a 16.16 integer does: 0x8000 becomes fraction 0x8000 and
// value 0, one half.
MAT2 squeezed(std::int32_t squeeze) {
    return {std::bit_cast<FIXED>(squeeze), {}, {}, std::bit_cast<FIXED>(std::int32_t{0x10000})};
}

// GDI goes on enumerating while this returns nonzero, as the raised count is.
int CALLBACK font_enum_count(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count) {
    return ++*reinterpret_cast<int*>(count);
}

}  // namespace

bool font_installed(std::wstring_view face) {
    if (face.empty()) return false;  // GDI would list every family
    const Owned<HDC, DeleteDC> context(CreateCompatibleDC(nullptr));
    LOGFONTW logfont = logfont_of(face);
    int count = 0;
    EnumFontFamiliesExW(context.get(), &logfont, font_enum_count, reinterpret_cast<LPARAM>(&count), 0);
    return count > 0;
}

std::unique_ptr<GdiFont> GdiFont::make(const FaceKey& key) {
    std::unique_ptr<GdiFont> font(new GdiFont);
    font->gdi_dc.reset(CreateCompatibleDC(nullptr));
    const LOGFONTW logfont = logfont_of(key);
    font->gdi_font.reset(CreateFontIndirectW(&logfont));
    if (!font->gdi_dc || !font->gdi_font) {
        report_shortage("GDI has no handles left: text is drawn without its glyphs.");
        return nullptr;
    }
    SelectObject(font->gdi_dc.get(), font->gdi_font.get());
    GetTextMetricsW(font->gdi_dc.get(), &font->metrics);
    return font;
}

LineMetrics GdiFont::line() const { return {metrics.tmHeight, metrics.tmAscent}; }

GlyphWidths GdiFont::widths(wchar_t unit) const {
    const MAT2 identity = squeezed(0x10000);
    GLYPHMETRICS box{};
    // Without a buffer this fills `box` and returns the bytes the bitmap needs, which is 0 for a
    // blank such as a space.
    const DWORD size = GetGlyphOutlineW(gdi_dc.get(), unit, GGO_GRAY8_BITMAP, &box, 0, nullptr, &identity);
    ABCFLOAT abc{};
    GetCharABCWidthsFloatW(gdi_dc.get(), unit, unit, &abc);
    return {abc.abcfA, abc.abcfB, abc.abcfC, size != 0, box.gmptGlyphOrigin.x};
}

GlyphShape GdiFont::shape(wchar_t unit, std::int32_t squeeze, bool mono) const {
    const MAT2 matrix = squeezed(squeeze);
    GLYPHMETRICS box{};
    const auto outline = [&](DWORD size, void* bytes) {
        return GetGlyphOutlineW(gdi_dc.get(), unit, mono ? GGO_BITMAP : GGO_GRAY8_BITMAP, &box, size, bytes,
                                &matrix);
    };

    GlyphShape shape;
    shape.mask.mono = mono;
    if (const DWORD size = outline(0, nullptr); size != 0 && size != GDI_ERROR) {
        shape.mask.bytes.assign(size, 0);
        outline(size, shape.mask.bytes.data());
        shape.mask.width = box.gmBlackBoxX;
        shape.mask.height = box.gmBlackBoxY;
        shape.mask.bytes.resize(shape.mask.pitch() *
                                shape.mask.height);  // the box can be larger than what GDI rendered
    }
    shape.left = box.gmptGlyphOrigin.x;
    // GDI counts the origin upwards from the baseline, a shape downwards from the line's top:
    // ascent 20 and origin 15 give 5.
    shape.top = metrics.tmAscent - box.gmptGlyphOrigin.y;
    return shape;
}

}  // namespace lvx
