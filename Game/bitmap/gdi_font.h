// Glyphs and their measures, from GDI. Each UTF-16 unit is one glyph.
#pragma once

#include <memory>
#include <string_view>

#include "bitmap/glyph_cache.h"
#include "host/runtime/owners.h"

namespace lvx {

// Whether a family of that name is installed, or is among the game's private fonts.
bool font_installed(std::wstring_view face);

// A face as GDI renders it.
class GdiFont final : public GlyphSource {
public:
    // Null when GDI has no handles left, which it says on the console.
    static std::unique_ptr<GdiFont> make(const FaceKey& key);

    LineMetrics line() const override;
    GlyphWidths widths(wchar_t unit) const override;
    GlyphShape shape(wchar_t unit, std::int32_t squeeze, bool mono) const override;

private:
    GdiFont() = default;

    // In this order, since a font cannot be deleted while it is selected into a context.
    Owned<HFONT, DeleteObject> gdi_font;
    Owned<HDC, DeleteDC> gdi_dc;
    TEXTMETRICW metrics{};
};

}  // namespace lvx
