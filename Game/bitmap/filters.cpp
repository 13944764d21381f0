/*
 * Changes the pixels of a picture where they lie, so each filter has to mind which pixels it has
 * already overwritten. The hue change looks at one pixel at a time, the blur keeps copies of the
 * original rows it still needs, and the radial blur reads the picture as it stands. Both blurs
 * collect their samples in an `Average`, whose integer division cuts off fractions.
 */
#include "bitmap/filters.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace lvx {
namespace {

// Never negative. In double precision the remainder of a float comes out exact, and sooner than from fmod.
float modulo(float value, int period) {
    // The cast rounds towards zero, so a negative value leaves a negative remainder: -1.5 with
    // period 6 gives -1.5, and the next line makes it 4.5.
    const float remainder = value - static_cast<int>(double{value} / period) * static_cast<double>(period);
    return remainder < 0 ? remainder + period : remainder;
}

// Every step is in single precision and in this order: the truncation at the end shows any difference.
Color with_hue_turned(Color color, int degrees) {
    // Converts to HSL, adds the angle and converts back. Pure red turned by 120 has lightness 0.5
    // and chroma 1, reaches hue 120 with x = 0 and comes out as pure green.
    const float r = color.red / 255.0f, g = color.green / 255.0f, b = color.blue / 255.0f;
    const float most = std::max({r, g, b}), least = std::min({r, g, b});
    const float spread = most - least;
    const float lightness = (most + least) * 0.5f;
    const float full_chroma = 1 - std::abs(2 * lightness - 1);
    // Greys have no spread and skip the division; for black and white `full_chroma` is 0 as well.
    const float saturation = spread == 0 ? 0 : spread / full_chroma;
    const float sixths = spread == 0 ? 0
                         : most == r ? modulo((g - b) / spread, 6)
                         : most == g ? (b - r) / spread + 2
                                     : (r - g) / spread + 4;

    const float hue = modulo(static_cast<float>(degrees) + 60 * sixths, 360);
    const float c = full_chroma * saturation;
    const float x = c * (1 - std::abs(modulo(hue / 60, 2) - 1));
    const float base = lightness - c * 0.5f;
    // Rounding can leave the sum slightly below 0, which must not reach the conversion to a byte.
    const auto channel = [=](float value) { return static_cast<int>(std::max(0.0f, base + value) * 255); };
    const auto result = [=](float red, float green, float blue) {
        return Color::rgba(channel(red), channel(green), channel(blue), color.alpha);
    };
    if (hue < 60) return result(c, x, 0);
    if (hue < 120) return result(x, c, 0);
    if (hue < 180) return result(0, c, x);
    if (hue < 240) return result(0, x, c);
    if (hue < 300) return result(x, 0, c);
    return result(c, 0, x);
}

// A weighted sum of colours.
struct Average {
    void add(Color color, unsigned weight) {
        red += color.red * weight;
        green += color.green * weight;
        blue += color.blue * weight;
        alpha += color.alpha * weight;
        total += weight;
    }

    // The total stays 0 when all samples had weight 0, as in a fully transparent neighbourhood;
    // the test avoids dividing by it.
    Color result() const {
        return total == 0 ? Color{} : Color::rgba(red / total, green / total, blue / total, alpha / total);
    }

    // In `blur` a sum reaches at most 6 × 255 × 255 = 390,150, far within the range.
    unsigned red = 0, green = 0, blue = 0, alpha = 0, total = 0;
};

struct Direction {
    static Direction of(double angle) { return {std::cos(angle), std::sin(angle)}; }
    // Adds the two angles by the sum formulas for cosine and sine, without calling either
    // function.
    Direction turned(Direction by) const { return {x * by.x - y * by.y, y * by.x + x * by.y}; }

    double x, y;
};

// Whether a rounding error could decide which way the value is truncated.
bool nearly_whole(double value) { return static_cast<int>(value - 1e-8) != static_cast<int>(value + 1e-8); }

}  // namespace

void hue_change(const Pixels& picture, int degrees) {
    // Pictures are full of runs of one colour.
    Color before, after = with_hue_turned(before, degrees);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Color& pixel = picture.row(y)[x];
            // `before` takes the original colour ahead of the overwrite, so the next pixel is
            // compared with an unturned one.
            if (pixel != before) after = with_hue_turned(before = pixel, degrees);
            pixel = after;
        }
    }
}

void blur(const Pixels& picture) {
    if (picture.height < 3) return;

    // Only the two rows that are overwritten before their last use need to be kept.
    std::vector<Color> above, here(picture.row(0), picture.row(0) + picture.width);
    for (int y = 1; y < picture.height - 1; ++y) {
        Color* const row = picture.row(y);
        // After the swap `above` holds the original of the row just overwritten, and `here` is
        // refilled before this row changes. The row below is still untouched and is read in place.
        above.swap(here);
        here.assign(row, row + picture.width);
        for (int x = 1; x < picture.width - 1; ++x) {
            Average average;
            average.add(here[x], 2 * here[x].alpha);
            for (Color neighbour : {above[x], picture.row(y + 1)[x], here[x - 1], here[x + 1]}) {
                average.add(neighbour, neighbour.alpha);
            }
            row[x] = average.result();
            // The total is twice the pixel's own alpha plus its neighbours', so a sixth of it is
            // the mean alpha. An opaque pixel among four transparent ones gets 510 / 6 = 85,
            // whereas the weighted average would have left it at 255.
            row[x].alpha = average.total / 6;
        }
    }
}

void radial_blur(const Pixels& picture, int degrees, int division) {
    constexpr int finest = 100;
    const double arc = std::clamp(degrees, 0, 360) * std::numbers::pi / 180;
    const int steps = std::clamp(division, 2, finest);
    const double step = arc / steps;
    std::array<Direction, finest + 1> turns;
    // Both ends of the arc are sampled, so there is one direction more than there are steps, at
    // most 101.
    for (int k = 0; k <= steps; ++k) turns[k] = Direction::of(k * step);

    const int center_x = picture.width / 2, center_y = picture.height / 2;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int dx = x - center_x, dy = y - center_y;
            const double radius = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // Starting half the arc back centres the samples on the pixel: 90 degrees in 2 steps
            // gives -45, 0 and 45 from its own angle.
            const double start = std::atan2(dy, dx) - arc / 2;
            const Direction first = Direction::of(start);
            const auto place = [&](Direction way) {
                return std::pair(way.x * radius + center_x, way.y * radius + center_y);
            };

            Average average;
            for (int k = 0; k <= steps; ++k) {
                // Turning the first direction saves a sine and a cosine, but differs from them in the last
                // bits.
                auto at = place(first.turned(turns[k]));
                // A coordinate of 7 that comes out as 6.9999999999 would be cut to 6 and pick
                // another pixel, so such places are computed again directly.
                if (nearly_whole(at.first) || nearly_whole(at.second)) {
                    at = place(Direction::of(start + k * step));
                }
                const int column = static_cast<int>(at.first), row = static_cast<int>(at.second);
                // Samples outside the picture are left out of the total too, so they do not darken
                // the edges.
                if (picture.contains(column, row)) average.add(picture.row(row)[column], 1);
            }
            if (average.total > 0) picture.row(y)[x] = average.result();
        }
    }
}

}  // namespace lvx
