/*
 * Compares fill with a test of each pixel against the area, on noise so that a stray write shows,
 * even in the padding. Gradients are checked through the alphas they leave on a picture of nines,
 * and color_between by one worked colour.
 */
#include "bitmap/fill.h"

#include <climits>

#include "picture.h"

using namespace lvx;

TEST_CASE("a fill stores its colour in the visible part and nowhere else") {
    const Color color = Color::rgba(1, 2, 3, 4);
    for (const RectData rect : {RectData{1, 1, 35, 1},
                                {-5, -5, 21, 7},
                                {3, 2, INT_MAX, INT_MAX},
                                {9, 1, -4, 2},
                                {INT_MIN, 0, INT_MAX, 2}}) {
        Picture picture = Picture::noise(40, 4, 1), expected = picture;
        const Area area = Area::of(rect);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
                    expected.at(x, y) = color;
                }
            }
        }
        fill(picture, area, color);
        CHECK(picture == expected);
    }
}

TEST_CASE("a gradient counts from its own origin and stops one step short") {
    // Four steps give 255 * x / 4, so 0, 63, 127, 191 and not 255. Clipping must not restart the
    // count: from -2 the first visible pixel is step 2, hence 127. A 9 marks a pixel outside the
    // rectangle.
    const struct {
        RectData rect;
        bool vertical;
        std::vector<int> alphas;
    } cases[] = {
        {{0, 0, 4, 2}, false, {0, 63, 127, 191, 0, 63, 127, 191}},
        {{-2, 1, 4, 2}, false, {9, 9, 9, 9, 127, 191, 9, 9}},
        {{1, -1, 2, 3}, true, {9, 85, 85, 9, 9, 170, 170, 9}},
        {{-(1 << 30), 0, INT_MAX, 1}, false, {127, 127, 127, 127, 9, 9, 9, 9}},
        {{0, 0, 0, 0}, true, std::vector(8, 9)},
    };
    for (const auto& [rect, vertical, alphas] : cases) {
        Picture picture(4, 2, Color::rgba(9, 9, 9, 9));
        gradient_fill(picture, Area::of(rect), {}, Color::rgba(255, 255, 255, 255), vertical);
        CHECK(picture.channel(&Color::alpha) == alphas);
    }
    // Red is 100 - 100 / 3 = 66.67, cut to 66; truncating the change alone would give 67.
    CHECK(color_between(Color::rgba(100, 0, 30, 255), Color::rgba(0, 100, 60, 0), 1, 3) ==
          Color::rgba(66, 33, 40, 170));
}
