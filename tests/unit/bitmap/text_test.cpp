/*
 * Checks how text is placed in its box and how a glyph is drawn with its outline, shadow and
 * gradient. Small masks with worked results come first. Then glyphs laid beforehand by lay_glyph
 * are drawn beside a reference that blends each copy of the mask pixel by pixel, and the two
 * pictures must be equal.
 */
#include <climits>
#include <functional>

#include "bitmap/blend.h"
#include "bitmap/glyph.h"
#include "bitmap/text_layout.h"
#include "picture.h"

using namespace lvx;

TEST_CASE("text is squeezed and placed in its box") {
    // The expected places count the text two pixels wider than given: aligned by 2, x is 10 + 200
    // - 52 = 158, and centred 10 + 148 / 2 = 84. In the first case the scaled width is 84, so x is
    // 10 + 16 / 2 = 18. A box lower than the text leaves y at its top, and the scale stops at 0.6
    // however narrow the box.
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
        // The scales are compared exactly, which is why the table spells out 100 / 102.0 - 0.15
        // and not a rounded decimal.
        CHECK(std::tuple(layout.x, layout.y, layout.scale) == std::tuple(x, y, scale));
    }
}

TEST_CASE("a glyph lies over its shadow, and that over its outline") {
    Font font;
    font.outline = font.shadow = true;
    *font.color = ColorValue(Color::rgba(250, 0, 0, 128));
    *font.out_color = ColorValue(Color::rgba(100, 0, 0, 200));
    Picture picture(3, 3);

    SUBCASE("gray: diagonal, and as faint as the text") {
        // The mask is one pixel wide and the other three bytes pad its row. Level 32 is half, so
        // the glyph has alpha 128 * 32 / 64 = 64 and an outline corner 200 * 32 / 64 * 128 / 255 =
        // 50. At the bottom right the shadow lies over the outline.
        CHECK(draw_glyph(picture, {1, 1, false, {32, 64, 64, 64}}, 1, 1, font, {}) == Area{0, 0, 3, 3});
        CHECK(picture.channel(&Color::alpha) == std::vector{50, 0, 50, 0, 64, 0, 50, 0, 100});
        CHECK(picture.channel(&Color::red) == std::vector{100, 0, 100, 0, 250, 0, 100, 0, 37});
    }
    SUBCASE("mono: upright, and at their own alpha") {
        // The two top bits of 0xC0 are the two pixels. Each also lies on the outline of the other,
        // so its alpha is 128 + 200 * 127 / 255 = 227.
        draw_glyph(picture, {2, 1, true, {0xC0, 0, 0, 0}}, 1, 1, font, {});
        CHECK(picture.channel(&Color::alpha) == std::vector{0, 200, 200, 200, 227, 227, 0, 200, 255});
        CHECK(picture.channel(&Color::red) == std::vector{0, 100, 100, 100, 184, 184, 0, 100, 0});
    }
}

TEST_CASE("a glyph is clipped to the picture, and its gradient spans the visible rows") {
    GlyphMask mask{34, 4, true, std::vector<std::uint8_t>(32)};
    // A mono row of 34 pixels takes 8 bytes here, so column 33 is the second-highest bit of byte
    // 4.
    for (int row = 0; row < 4; ++row) mask.bytes[row * 8 + 4] = 0x40;  // the last column
    const Gradient gradient{Color::rgba(10, 0, 0, 255), Color::rgba(110, 0, 0, 255)};
    // With y at -1 three rows are visible and run 10, 60, 110, reaching the end colour, which
    // gradient_fill does not. A single visible row takes the first colour. The last x would become
    // -32 if cut to 32 bits and would wrongly show the glyph.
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

namespace {

// Each copy of the glyph laid pixel by pixel, as the blend's formula has it.
void lay_copies(Picture& picture, const GlyphMask& mask, std::int64_t x, std::int64_t y, const Font& font) {
    // Lays one shifted copy; alpha_of turns a mask level into the alpha to blend with. Positions
    // stay in 64 bits until they are known to be inside the picture.
    const auto lay = [&](int dx, int dy, Color color, auto alpha_of) {
        for (int row = 0; row < mask.height; ++row) {
            for (int column = 0; column < mask.width; ++column) {
                const std::int64_t px = x + dx + column, py = y + dy + row;
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
                blend_pixel(picture.at(px, py), color, alpha_of(mask.level(column, row)));
            }
        }
    };
    const auto edge = [&](Color color) {
        // The colour is captured by value because the returned lambda outlives this parameter.
        // Mono edges take their full alpha wherever a pixel is set. Gray ones are scaled by the
        // level and then by the text's alpha, and this order of truncating divisions is part of
        // the expected result.
        return [&, color](unsigned level) {
            return mask.mono ? level ? color.alpha : 0
                             : color.alpha * level / 64 * font.color->record().alpha / 255;
        };
    };
    // Outline, shadow and text must be laid in this order, since each covers the one before.
    if (font.outline) {
        for (auto [dx, dy] : mask.mono
                                 ? std::vector<std::pair<int, int>>{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}
                                 : std::vector<std::pair<int, int>>{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            lay(dx, dy, font.out_color->record(), edge(font.out_color->record()));
        }
    }
    if (font.shadow) lay(1, 1, font_shadow_color, edge(font_shadow_color));
    lay(0, 0, font.color->record(), [&](unsigned level) { return font.color->record().alpha * level / 64; });
}

GlyphMask random_mask(int width, int height, bool mono, unsigned seed) {
    GlyphMask mask{width, height, mono, {}};
    mask.bytes.resize(mask.pitch() * height);
    std::mt19937 random(seed);
    // Gray levels are zero at least a third of the time, which leaves holes, and otherwise run up
    // to 69, past the full level of 64.
    for (std::uint8_t& byte : mask.bytes) byte = mono ? random() : random() % 3 == 0 ? 0 : random() % 70;
    return mask;
}

}  // namespace

TEST_CASE("a glyph laid beforehand draws as its copies laid one by one, over any pixels") {
    const GlyphMask masks[] = {random_mask(9, 6, false, 1), random_mask(5, 3, false, 2),
                               random_mask(13, 5, true, 3)};
    const std::function<void(Font&)> styles[] = {
        [](Font&) {},
        [](Font& font) { font.outline = true; },
        [](Font& font) { font.shadow = true; },
        [](Font& font) { font.outline = font.shadow = true, font.color->set(ColorUnits::alpha, {90}); },
        [](Font& font) {
            font.outline = font.shadow = true, *font.out_color = ColorValue(Color::rgba(250, 0, 0, 255));
        },
    };
    // The picture is 22 by 11, so these places include glyphs cut off at the left and top and at
    // the right and bottom.
    const struct { std::int64_t x, y; } places[] = {{4, 3}, {-3, -2}, {17, 8}, {1, 7}};

    for (const auto& mask : masks) {
        for (const auto& style : styles) {
            Font font;
            *font.color = ColorValue(Color::rgba(20, 220, 120, 255));
            *font.out_color = ColorValue(Color::rgba(0, 0, 0, 128));
            style(font);
            // Laid once and then drawn at every place and over both backgrounds, so nothing in it
            // may depend on where it goes or what lies beneath.
            const LaidGlyph laid = lay_glyph(mask, GlyphStyle(font, mask.mono, font.color->record()));
            for (const auto& [x, y] : places) {
                for (Picture background : {Picture::noise(22, 11, 5), Picture(22, 11)}) {
                    Picture drawn = background, expected = background;
                    // The second copy lies over the first's edge.
                    for (int again = 0; again < 2; ++again) {
                        draw_glyph(drawn, laid, x + again, y);
                        lay_copies(expected, mask, x + again, y, font);
                    }
                    INFO("mask ", &mask - masks, ", style ", &style - styles, " at ", x, " ", y);
                    CHECK(drawn == expected);
                }
            }
        }
    }
}
