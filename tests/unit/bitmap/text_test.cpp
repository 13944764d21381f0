#include <climits>

#include "bitmap/glyph.h"
#include "bitmap/text_layout.h"
#include "picture.h"

using namespace lvx;

TEST_CASE("text is squeezed and placed in its box") {
    const struct {
        RectData box;
        int text_width, alignment;
        std::int64_t x, y;
        double scale;
    } cases[] = {
        {{10, 20, 100, 31}, 100, 1, 18, 23, 100 / 102.0 - 0.15},
        {{10, 20, 200, 24}, 50, 2, 158, 20, 1},
        {{10, 20, 200, 4}, 50, 1, 84, 20, 1},
        {{10, 20, 200, -9}, 50, 3, 10, 20, 1},
        {{10, 20, 21, 24}, 98, 1, -9, 20, 0.6},
        {{INT_MAX, 0, INT_MAX, 0}, 8, 2, 2LL * INT_MAX - 10, 0, 1},
    };
    for (const auto& [box, text_width, alignment, x, y, scale] : cases) {
        const TextLayout layout(Area::of(box), {text_width, 24}, alignment);
        CHECK(std::tuple(layout.x, layout.y, layout.scale) == std::tuple(x, y, scale));
    }
}

TEST_CASE("a glyph lies over its shadow, and that over its outline") {
    Font font;
    font.outline = font.shadow = true;
    *font.color = Color::rgba(250, 0, 0, 128);
    *font.out_color = Color::rgba(100, 0, 0, 200);
    Picture picture(3, 3);

    SUBCASE("gray: diagonal, and as faint as the text") {
        CHECK(draw_glyph(picture, {1, 1, false, {32, 64, 64, 64}}, 1, 1, font, {}) == Area{0, 0, 3, 3});
        CHECK(picture.channel(&Color::alpha) == std::vector{50, 0, 50, 0, 64, 0, 50, 0, 100});
        CHECK(picture.channel(&Color::red) == std::vector{100, 0, 100, 0, 250, 0, 100, 0, 37});
    }
    SUBCASE("mono: upright, and at their own alpha") {
        draw_glyph(picture, {2, 1, true, {0xC0, 0, 0, 0}}, 1, 1, font, {});
        CHECK(picture.channel(&Color::alpha) == std::vector{0, 200, 200, 200, 227, 227, 0, 200, 255});
        CHECK(picture.channel(&Color::red) == std::vector{0, 100, 100, 100, 184, 184, 0, 100, 0});
    }
}

TEST_CASE("a glyph is clipped to the picture, and its gradient spans the visible rows") {
    GlyphMask mask{34, 4, true, std::vector<std::uint8_t>(32)};
    for (int row = 0; row < 4; ++row) mask.bytes[row * 8 + 4] = 0x40;  // the last column
    const Gradient gradient{Color::rgba(10, 0, 0, 255), Color::rgba(110, 0, 0, 255)};
    const struct {
        std::int64_t x, y;
        std::vector<int> reds;
    } cases[] = {
        {-32, -1, {0, 10, 0, 60, 0, 110}},
        {-33, 2, {0, 0, 0, 0, 10, 0}},
        {(1LL << 32) - 32, 0, std::vector(6, 0)},
    };
    for (const auto& [x, y, reds] : cases) {
        Picture picture(2, 3);
        draw_glyph(picture, mask, x, y, Font{}, gradient);
        CHECK(picture.channel(&Color::red) == reds);
    }
}
