#include "bitmap/glyph.h"

#include <emmintrin.h>

#include <span>

#include "bitmap/blend.h"
#include "bitmap/blend_row.h"
#include "bitmap/fill.h"

namespace lvx {
namespace {

struct Offset {
    int x, y;
};

constexpr Offset gray_outline[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr Offset mono_outline[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
constexpr Offset shadow_offset{1, 1};

// A row of the mask in colour is followed by this many transparent pixels, which blend to nothing: so the
// row's last pixels can be blended four at a time, as the others are.
constexpr int padding = 3;

int padded_width(const GlyphMask& mask) { return mask.width + padding; }

// One row of the mask in one colour, each pixel as opaque as the glyph covers it, and padded.
void cover(Color* row, const GlyphMask& mask, int y, Color color) {
    std::fill_n(row + mask.width, padding, Color{});
    const std::uint8_t* const bytes = mask.bytes.data() + y * mask.pitch();
    const std::uint32_t argb = color.argb() & 0xFFFFFF;
    const unsigned alpha = color.alpha;
    int x = 0;
    if (mask.mono) {
        for (; x < mask.width; ++x) row[x] = bytes[x / 8] & 0x80 >> x % 8 ? color : Color::from_argb(argb);
        return;
    }

    // Eight at a time: the levels widened to 16 bits, weighted, and widened again into pixels.
    const __m128i zero = _mm_setzero_si128(), rgb = _mm_set1_epi32(static_cast<int>(argb));
    for (; mask.width - x >= 8; x += 8) {
        const __m128i levels = _mm_min_epu8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + x)),
                                            _mm_set1_epi8(GlyphMask::full));
        const __m128i alphas = _mm_srli_epi16(
            _mm_mullo_epi16(_mm_unpacklo_epi8(levels, zero), _mm_set1_epi16(static_cast<short>(alpha))), 6);
        const auto pixels = [&](__m128i four) { return _mm_or_si128(rgb, _mm_slli_epi32(four, 24)); };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), pixels(_mm_unpacklo_epi16(alphas, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), pixels(_mm_unpackhi_epi16(alphas, zero)));
    }
    for (; x < mask.width; ++x) {
        const unsigned level = std::min<unsigned>(bytes[x], GlyphMask::full);
        row[x] = Color::from_argb(argb | alpha * level / GlyphMask::full << 24);
    }
}

// The glyph's box, clipped, from the rows that `row_of` gives: the mask's row, and the visible row's index
// and count.
template <class RowOf>
void lay(const Pixels& target, const GlyphMask& mask, std::int64_t x, std::int64_t y, unsigned opacity,
         RowOf row_of) {
    const Area visible = Area{x, y, x + mask.width, y + mask.height}.clipped(target.width, target.height);
    for (int row = visible.top; row < visible.bottom; ++row) {
        const Color* const colors = row_of(row - y, row - visible.top, visible.height());
        const int count =
            std::min<std::int64_t>((visible.width() + padding) / 4 * 4, target.width - visible.left);
        blend_row(target.row(row) + visible.left, colors + (visible.left - x), count, opacity);
    }
}

// The whole mask in one colour, once for every place where it is drawn.
class Covered {
public:
    Covered(const GlyphMask& mask, Color color) : width(padded_width(mask)) {
        thread_local std::vector<Color> store;
        store.resize(std::size_t(width) * mask.height);
        for (int y = 0; y < mask.height; ++y) cover(store.data() + y * width, mask, y, color);
        pixels = store.data();
    }
    const Color* operator()(int y, int, int) const { return pixels + y * width; }

private:
    int width;
    const Color* pixels;
};

// A copy of the glyph: where it lies from the mask's box, and in which colour.
struct Copy {
    enum Layer { outline, shadow, body };
    Offset offset;
    Layer layer;
};

// The copies in the order they are laid; returns how many there are.
int copies_of(const GlyphStyle& style, bool mono, Copy (&copies)[6]) {
    int count = 0;
    if (style.outlined) {
        for (Offset offset : mono ? mono_outline : gray_outline) copies[count++] = {offset, Copy::outline};
    }
    if (style.shadowed) copies[count++] = {shadow_offset, Copy::shadow};
    copies[count++] = {{0, 0}, Copy::body};
    return count;
}

// The mask in each colour of the style, each pixel as opaque as it is laid, with a border of transparent
// pixels around it that is wide enough for every copy's offset and for the padding of every row.
class Layers {
public:
    Layers(const GlyphMask& mask, const GlyphStyle& style)
        : width(mask.width + 2 * border + padding), height(mask.height + 2 * border) {
        thread_local std::vector<Color> store;
        store.resize(std::max(store.size(), std::size_t(3) * width * height));
        pixels = store.data();
        const auto make = [&](Copy::Layer layer, Color color, unsigned opacity) {
            Color* const plane = pixels + layer * width * height;
            std::fill_n(plane, border * width, Color{});
            for (int y = 0; y < mask.height; ++y) {
                Color* const row = plane + (border + y) * width;
                std::fill_n(row, border, Color{});
                cover(row + border, mask, y, color);
                std::fill_n(row + width - border, border, Color{});
                if (opacity == 255) continue;
                for (int x = border; x < border + mask.width; ++x)
                    row[x].alpha = row[x].alpha * opacity / 255;
            }
            std::fill_n(plane + (border + mask.height) * width, border * width, Color{});
        };
        if (style.outlined) make(Copy::outline, style.outline, style.edge_opacity);
        if (style.shadowed) make(Copy::shadow, font_shadow_color, style.edge_opacity);
        make(Copy::body, style.body, 255);
    }

    // The copy's pixel that lies over pixel (x, y) of an area `margin` wider than the mask on every side.
    const Color* at(const Copy& copy, int margin, int x, int y) const {
        return pixels + copy.layer * width * height + (y - margin - copy.offset.y + border) * width +
               (x - margin - copy.offset.x + border);
    }
    int pitch() const { return width; }

private:
    static constexpr int border = 2;
    int width;
    int height;
    Color* pixels;
};

}  // namespace

GlyphStyle::GlyphStyle(const Font& font, bool mono, Color body)
    : body(body), outlined(font.outline), shadowed(font.shadow) {
    if (outlined) outline = font.out_color->record();
    if (outlined || shadowed) edge_opacity = mono ? 255 : font.color->record().alpha;
}

int LaidGlyph::stride() const { return width() + padding; }

LaidGlyph lay_glyph(GlyphMask mask, const GlyphStyle& style) {
    LaidGlyph glyph{std::move(mask), style, {}};
    const int stride = glyph.stride(), margin = glyph.margin();
    glyph.pixels.assign(std::size_t(stride) * glyph.height(), Color{});
    const Layers layers(glyph.mask, style);
    Copy copies[6];
    const int count = copies_of(style, glyph.mask.mono, copies);
    for (int y = 0; y < glyph.height(); ++y) {
        for (const Copy& copy : std::span(copies, count)) {
            blend_row(glyph.pixels.data() + y * stride, layers.at(copy, margin, 0, y), stride / 4 * 4, 255);
        }
    }
    return glyph;
}

Area draw_glyph(const Pixels& target, const LaidGlyph& glyph, std::int64_t x, std::int64_t y) {
    const int margin = glyph.margin(), stride = glyph.stride();
    const std::int64_t left = x - margin, top = y - margin;
    const Area visible =
        Area{left, top, left + glyph.width(), top + glyph.height()}.clipped(target.width, target.height);
    const int count =
        std::min<std::int64_t>((visible.width() + padding) / 4 * 4, target.width - visible.left);

    // The copies' own pixels, made only where the pixels below need them.
    std::optional<Layers> layers;
    Copy copies[6];
    const int copy_count = copies_of(glyph.style, glyph.mask.mono, copies);
    const Color* firsts[6];  // of each copy, below the first visible pixel

    const int column = visible.left - left;
    for (int row = visible.top; row < visible.bottom; ++row) {
        const int line = row - top;
        Color* const to = target.row(row) + visible.left;
        const Color* const over_clear = glyph.pixels.data() + line * stride + column;
        const int done = blend_over_clear(to, over_clear, count);
        if (done == count) continue;
        if (!layers) {
            layers.emplace(glyph.mask, glyph.style);
            for (int i = 0; i < copy_count; ++i)
                firsts[i] = layers->at(copies[i], margin, column, visible.top - top);
        }
        // Each copy over its own rows and columns, four pixels at a time where the row has room.
        const std::ptrdiff_t down = (row - visible.top) * layers->pitch();
        for (int i = 0; i < copy_count; ++i) {
            const int first_line = margin + copies[i].offset.y;
            if (line < first_line || line >= first_line + glyph.mask.height) continue;
            const int first = std::max(done, margin + copies[i].offset.x - column);
            const int width = margin + copies[i].offset.x + glyph.mask.width - column - first;
            const int room = target.width - visible.left - first;
            if (width > 0)
                blend_row(to + first, firsts[i] + down + first, std::min((width + 3) / 4 * 4, room), 255);
        }
    }
    return {x - 1, y - 1, x + glyph.mask.width + 1, y + glyph.mask.height + 1};
}

Area draw_glyph(const Pixels& target, const GlyphMask& mask, std::int64_t x, std::int64_t y, const Font& font,
                const std::optional<Gradient>& gradient) {
    if (!gradient || gradient->top == gradient->bottom) {
        return draw_glyph(
            target,
            lay_glyph(mask, GlyphStyle(font, mask.mono, gradient ? gradient->top : font.color->record())), x,
            y);
    }

    // The edges of antialiased text fade with the text's own colour; those of pixel text do not.
    const unsigned edge_opacity = mask.mono ? 255 : font.color->record().alpha;
    if (font.outline) {
        const Covered outline(mask, font.out_color->record());
        for (Offset offset : mask.mono ? mono_outline : gray_outline) {
            lay(target, mask, x + offset.x, y + offset.y, edge_opacity, outline);
        }
    }
    if (font.shadow)
        lay(target, mask, x + shadow_offset.x, y + shadow_offset.y, edge_opacity,
            Covered(mask, font_shadow_color));

    // The gradient spans the rows that are visible, which only the drawing knows: such a body is not laid
    // beforehand.
    thread_local std::vector<Color> row;
    row.resize(padded_width(mask));
    lay(target, mask, x, y, 255, [&](int mask_row, int visible_row, int visible_rows) {
        const Color color =
            visible_rows > 1 ? color_between(gradient->top, gradient->bottom, visible_row, visible_rows - 1)
                             : gradient->top;
        cover(row.data(), mask, mask_row, color);
        return row.data();
    });
    return {x - 1, y - 1, x + mask.width + 1, y + mask.height + 1};
}

}  // namespace lvx
