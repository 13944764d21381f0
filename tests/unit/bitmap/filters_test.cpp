/*
 * Checks three filters that change a picture in place. Hue and blur are held to tables of worked
 * results, and the radial blur to a direct version that computes the angle of each sample. That
 * comparison is exact, so the reference has to match in its number types and its order of work,
 * not just in its idea.
 */
#include "bitmap/filters.h"

#include <climits>
#include <cmath>

#include "picture.h"

using namespace lvx;

namespace {

// With a sine and a cosine for every sample.
void plain_radial_blur(Picture& picture, int degrees, int steps) {
    const double arc = degrees * M_PI / 180;
    const int cx = picture.width / 2, cy = picture.height / 2;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The radius is a float while the angles are doubles. Rounding decides which pixel a
            // sample falls on, so changing either type can change the expected picture.
            const float radius = std::sqrt(static_cast<float>((x - cx) * (x - cx) + (y - cy) * (y - cy)));
            int red = 0, green = 0, blue = 0, alpha = 0, count = 0;
            for (int k = 0; k <= steps; ++k) {
                const double angle = std::atan2(y - cy, x - cx) - arc / 2 + k * (arc / steps);
                // Conversion to int cuts towards zero, so a position of -0.5 still counts as
                // column 0.
                const int column = std::cos(angle) * radius + cx, row = std::sin(angle) * radius + cy;
                if (!Pixels(picture).contains(column, row)) continue;
                const Color sample = picture.at(column, row);
                red += sample.red, green += sample.green, blue += sample.blue, alpha += sample.alpha, ++count;
            }
            if (count) {
                // The result goes straight into the picture being read, so later pixels sample
                // earlier ones already blurred. Samples outside are left out of both sum and
                // count, which keeps the edges from darkening.
                picture.at(x, y) = Color::rgba(red / count, green / count, blue / count, alpha / count);
            }
        }
    }
}

}  // namespace

TEST_CASE("a hue turns through every sixth of the circle and keeps its alpha") {
    const Color red = Color::rgba(255, 0, 0, 7), green = Color::rgba(0, 255, 0, 7),
                blue = Color::rgba(0, 0, 255, 7);
    // Angles wrap, so 480 acts as 120. The turn by 0 is not an identity: green comes back as 49
    // instead of 50. White has no hue to turn and must survive even INT_MIN.
    const struct {
        Color color;
        int degrees;
        Color expected;
    } cases[] = {
        {red, 120, green},
        {green, 120, blue},
        {blue, 480, red},
        {green, -120, red},
        {red, 30, Color::rgba(255, 127, 0, 7)},
        {red, 90, Color::rgba(127, 255, 0, 7)},
        {red, 150, Color::rgba(0, 255, 127, 7)},
        {red, 210, Color::rgba(0, 127, 255, 7)},
        {red, 270, Color::rgba(127, 0, 255, 7)},
        {red, -30, Color::rgba(255, 0, 127, 7)},
        {Color::rgba(200, 50, 100, 0), 0, Color::rgba(200, 49, 100, 0)},
        {Color::rgba(255, 255, 255, 1), INT_MIN, Color::rgba(255, 255, 255, 1)},
    };
    for (const auto& [color, degrees, expected] : cases) {
        Picture picture(2, 2, color);
        hue_change(picture, degrees);
        CHECK(picture.at(1, 1) == expected);
    }
}

TEST_CASE("a blur weighs by alpha, reads the picture as it was, and keeps the border") {
    Picture picture(5, 5, Color::rgba(9, 9, 9, 0));
    picture.at(2, 1) = Color::rgba(240, 0, 0, 255);
    picture.at(2, 2) = Color::rgba(0, 0, 0, 51);
    blur(picture);
    // The expected numbers fit a cross whose centre counts twice, divided by 6. At (2, 1) alpha is
    // (2 * 255 + 51) / 6 = 93 and red is 240 * 510 / 561 = 218. An inner pixel with no alpha
    // around it ends with red 0, while the border keeps its 9.
    CHECK(picture.channel(&Color::alpha) ==
          std::vector{0, 0, 0, 0, 0, 0, 42, 93, 42, 0, 0, 8, 59, 8, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0});
    CHECK(picture.channel(&Color::red) ==
          std::vector{9, 9, 9, 9, 9, 9, 240, 218, 240, 9, 9, 0, 171, 0, 9, 9, 0, 0, 0, 9, 9, 9, 9, 9, 9});

    // A picture under three pixels wide or high is all border, so nothing may change.
    for (const Picture& thin : {Picture::noise(2, 9, 1), Picture::noise(9, 2, 1), Picture(0, 0)}) {
        Picture blurred = thin;
        blur(blurred);
        CHECK(blurred == thin);
    }
}

TEST_CASE("a radial blur takes exactly the samples of the plain arithmetic") {
    // The counted values are what the filter should make of its arguments: 400 degrees act as 360
    // and -10 as 0, a division of 1 acts as 2 and 500 as 100.
    const struct {
        int degrees, division, counted_degrees, counted_division;
    } cases[] = {
        {120, 16, 120, 16}, {180, 1, 180, 2}, {400, 500, 360, 100}, {-10, 3, 0, 3}, {359, 3, 359, 3}};
    for (const auto& [degrees, division, counted_degrees, counted_division] : cases) {
        Picture picture = Picture::noise(61, 18, degrees), expected = picture;
        plain_radial_blur(expected, counted_degrees, counted_division);
        radial_blur(picture, degrees, division);
        CHECK(picture == expected);
    }
}
