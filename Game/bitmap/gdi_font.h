// Glyphs and their measures, from GDI. Each UTF-16 unit is one glyph.
#pragma once

#include <string_view>

#include "bitmap/glyph.h"
#include "bitmap/text_layout.h"
#include "host/runtime/owners.h"

namespace lvx {

// Whether a family of that name is installed, or is among the game's private fonts.
bool font_installed(std::wstring_view face);

// A font's settings at one moment. When GDI has no handles left, it measures and renders nothing, and says
// so on the console.
class GdiFont {
public:
    explicit GdiFont(const Font& font);

    TextSize measure(std::wstring_view text) const;

    // Renders a glyph squeezed to `scale` of its width; the mask of a blank is empty. Returns the corner of
    // the mask, counted from the pen and from the top of the line.
    POINT render(wchar_t unit, double scale, GlyphMask& mask) const;

    // Where the pen stands after a glyph, however much that was squeezed.
    int advance(int pen, wchar_t unit) const;

private:
    // In this order, since a font cannot be deleted while it is selected into a context.
    Owned<HFONT, DeleteObject> gdi_font;
    Owned<HDC, DeleteDC> gdi_dc;
    TEXTMETRICW line{};
    bool mono;
};

}  // namespace lvx
