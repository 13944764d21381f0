#include "bitmap/gdi_font.h"

#include "host/runtime/arithmetic.h"
#include "host/runtime/memory_budget.h"

namespace lvx {
namespace {

// GDI cuts the names of its families to the same length.
LOGFONTW logfont_of(std::wstring_view face) {
    LOGFONTW logfont{};
    logfont.lfCharSet = DEFAULT_CHARSET;
    face.copy(logfont.lfFaceName, LF_FACESIZE - 1);
    return logfont;
}

LOGFONTW logfont_of(const Font& font) {
    LOGFONTW logfont = logfont_of(font.face);
    logfont.lfHeight = font.size;
    logfont.lfWeight = font.bold ? FW_HEAVY : FW_NORMAL;
    logfont.lfItalic = font.italic;
    return logfont;
}

MAT2 squeezed(double scale) {
    const auto fixed = [](double value) { return std::bit_cast<FIXED>(truncate(value * 0x10000)); };
    return {fixed(scale), {}, {}, fixed(1)};
}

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

GdiFont::GdiFont(const Font& font) : gdi_dc(CreateCompatibleDC(nullptr)), mono(font.pixel) {
    const LOGFONTW logfont = logfont_of(font);
    gdi_font.reset(CreateFontIndirectW(&logfont));
    if (!gdi_dc || !gdi_font) report_shortage("GDI has no handles left: text is drawn without its glyphs.");
    SelectObject(gdi_dc.get(), gdi_font.get());
    GetTextMetricsW(gdi_dc.get(), &line);
}

TextSize GdiFont::measure(std::wstring_view text) const {
    const MAT2 identity = squeezed(1);
    int pen = 0;
    for (const wchar_t unit : text) {
        GLYPHMETRICS box{};
        const DWORD size =
            GetGlyphOutlineW(gdi_dc.get(), unit, GGO_GRAY8_BITMAP, &box, 0, nullptr, &identity);
        if (size != 0) pen = std::max<int>(pen, -box.gmptGlyphOrigin.x);
        pen = advance(pen, unit);
    }
    return {pen, text.empty() ? 0 : line.tmHeight};
}

POINT GdiFont::render(wchar_t unit, double scale, GlyphMask& mask) const {
    const MAT2 matrix = squeezed(scale);
    GLYPHMETRICS box{};
    const auto outline = [&](DWORD size, void* bytes) {
        return GetGlyphOutlineW(gdi_dc.get(), unit, mono ? GGO_BITMAP : GGO_GRAY8_BITMAP, &box, size, bytes,
                                &matrix);
    };

    mask.mono = mono;
    mask.width = mask.height = 0;
    if (const DWORD size = outline(0, nullptr); size != 0 && size != GDI_ERROR) {
        mask.bytes.assign(size, 0);
        outline(size, mask.bytes.data());
        mask.width = box.gmBlackBoxX;
        mask.height = box.gmBlackBoxY;
        mask.bytes.resize(mask.pitch() * mask.height);  // the box can be larger than what GDI rendered
    }
    return {box.gmptGlyphOrigin.x, line.tmAscent - box.gmptGlyphOrigin.y};
}

int GdiFont::advance(int pen, wchar_t unit) const {
    ABCFLOAT widths{};
    GetCharABCWidthsFloatW(gdi_dc.get(), unit, unit, &widths);
    return truncate(static_cast<float>(pen) + widths.abcfA + widths.abcfB + widths.abcfC);
}

}  // namespace lvx
