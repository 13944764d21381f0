/*
 * Checks the blends in two stages. Tables of worked numbers pin down blend_pixel, and a slow
 * reference that calls it for each visible pixel then supplies the picture that blend has to
 * reproduce. The comparisons mean little while the blend_pixel test fails, since both sides could
 * share its error. Sampling and tiling are read off a one-row ramp instead, where the red left in
 * the target tells which source column was taken.
 */
#include "bitmap/blend.h"

#include <climits>

#include "picture.h"

using namespace lvx;

namespace {

// The blend with nothing made fast.
void plain_blend(Picture& target, const Area& to, Picture& source, const Area& from, int opacity) {
    // The divisions below need a nonzero target width and height.
    if (to.empty()) return;
    const Area visible = to.clipped(target.width, target.height);
    // The clipped-off part is scaled and truncated here, once, and the loop then counts from the
    // first visible pixel. With a target from -1 to 5 and a source of width 3, left is 3 * 1 / 6 =
    // 0 and the columns run 0, 0, 1, 1. Scaling x - to.left in one go would give 0, 1, 1, 2.
    const auto left = from.left + from.width() * (visible.left - to.left) / to.width();
    const auto top = from.top + from.height() * (visible.top - to.top) / to.height();
    for (int y = visible.top; y < visible.bottom; ++y) {
        for (int x = visible.left; x < visible.right; ++x) {
            const auto column = left + (x - visible.left) * from.width() / to.width();
            const auto row = top + (y - visible.top) * from.height() / to.height();
            // A source area may reach past its picture or run backwards. Target pixels that would
            // sample outside are left as they were, not cleared.
            if (column < 0 || column >= source.width || row < 0 || row >= source.height) continue;
            const Color color = source.at(column, row);
            blend_pixel(target.at(x, y), color, color.alpha * std::clamp(opacity, 0, 255) / 255);
        }
    }
}

// One opaque row whose reds count from 1.
Picture ramp(int width) {
    // Counting from 1 leaves 0 free to mean a target pixel that nothing was drawn on.
    Picture picture(width, 1);
    for (int x = 0; x < width; ++x) picture.at(x, 0) = Color::rgba(x + 1, 0, 0, 255);
    return picture;
}

}  // namespace

// In the last row the alpha is 50 + 100 * 205 / 255 = 130, so 80 of it is left to the pixel below.
// Red is then (200 * 50 + 10 * 80) / 130 = 83, cut down from 83.07.
TEST_CASE("a pixel is blended with straight alpha and truncating divisions") {
    const struct {
        Color under;
        int alpha;
        Color expected;
    } cases[] = {
        {Color::rgba(10, 20, 30, 0), 0, Color::rgba(10, 20, 30, 0)},
        {Color::rgba(10, 20, 30, 0), 128, Color::rgba(200, 100, 0, 128)},
        {Color::rgba(10, 20, 30, 255), 128, Color::rgba(105, 60, 14, 255)},
        {Color::rgba(10, 20, 30, 100), 50, Color::rgba(83, 50, 18, 130)},
    };
    for (auto [pixel, alpha, expected] : cases) {
        // The colour's own alpha of 1 must not count; the strength comes from the third argument
        // alone.
        blend_pixel(pixel, Color::rgba(200, 100, 0, 1), alpha);
        CHECK(pixel == expected);
    }
}

TEST_CASE("blending rows gives the single-pixel result for every pair of alphas") {
    for (unsigned seed = 0; seed < 24; ++seed) {
        Picture source = Picture::noise(256, 256, seed), target = Picture::noise(256, 256, seed + 100);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Each of the 65,536 pixels holds a different pair of alphas. Even seeds keep the
                // source alpha constant along a row and odd seeds the target alpha, so both kinds
                // of row are met.
                source.at(x, y).alpha = seed % 2 ? x : y;
                target.at(x, y).alpha = seed % 2 ? y : x;
                source.at(x, y).red = target.at(x, y).red =
                    255 - seed / 2;  // the largest sums, and exact quotients
            }
        }
        // Seeds 16 to 23 give opacities from 176 to 253.
        const int opacity = seed < 16 ? 255 : seed * 11;
        const Area all{0, 0, 256, 256};
        Picture expected = target;
        plain_blend(expected, all, source, all, opacity);
        blend(target, all, source, all, opacity);
        CHECK(target == expected);
    }
}

TEST_CASE("a colour laid over itself or over nothing keeps it exactly, beside pixels that do not") {
    for (unsigned seed = 0; seed < 8; ++seed) {
        Picture source = Picture::noise(64, 64, seed), target = Picture::noise(64, 64, seed + 100);
        std::mt19937 random(seed);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                Color& under = target.at(x, y);
                const Color over = source.at(x, y);
                // Half the pixels get the source's colour under their own alpha, four in ten
                // become transparent, and the rest stay random, so neighbours in a row need
                // different treatment.
                if (const unsigned kind = random() % 10; kind < 5) {
                    under = Color::rgba(over.red, over.green, over.blue, under.alpha);
                } else if (kind < 9) {
                    under.alpha = 0;
                }
            }
        }
        const int opacity = seed < 4 ? 255 : 40 + seed * 20;
        const Area all{0, 0, 64, 64};
        Picture expected = target;
        plain_blend(expected, all, source, all, opacity);
        blend(target, all, source, all, opacity);
        CHECK(target == expected);
    }
}

TEST_CASE("a blend samples the nearest source pixel") {
    // In the first case three columns are clipped off, so sampling starts at column 3 and gives 4,
    // 5, 6; column 6 is past the ramp and leaves 0. A source width of -4 from 2 reads columns 2,
    // 1, 0, -1. The last two targets are empty.
    const struct {
        RectData to, from;
        std::vector<int> reds;
    } cases[] = {
        {{-3, 0, 6, 1}, {0, 0, 6, 1}, {4, 5, 6, 0}},  {{0, 0, 4, 1}, {0, 0, 2, 1}, {1, 1, 2, 2}},
        {{0, 0, 3, 1}, {0, 0, 2, 1}, {1, 1, 2, 0}},   {{0, 0, 4, 1}, {2, 0, -4, 1}, {3, 2, 1, 0}},
        {{0, 0, 4, 1}, {-2, 0, 4, 1}, {0, 0, 1, 2}},  {{-1, 0, 6, 1}, {0, 0, 3, 1}, {1, 1, 2, 2}},
        {{-1, -1, 0, 0}, {0, 0, 4, 1}, {0, 0, 0, 0}}, {{3, 0, -3, 1}, {0, 0, 3, 1}, {0, 0, 0, 0}},
    };
    for (const auto& [to, from, reds] : cases) {
        Picture target(4, 1), source = ramp(6);
        blend(target, Area::of(to), source, Area::of(from), 255);
        CHECK(target.channel(&Color::red) == reds);
    }

    Picture row = ramp(6);
    // Source and target overlap, and each pixel is read after its left neighbour was written, so
    // the first red spreads along the row. A copy that buffered the source would give 1, 1, 2, 3,
    // 4, 5.
    blend(row, {1, 0, 6, 1}, row, {0, 0, 5, 1}, 255);
    CHECK(row.channel(&Color::red) == std::vector(6, 1));
}

TEST_CASE("any rectangles blend as they do plainly, also within one picture") {
    std::mt19937 random(1);
    // Seven in eight numbers lie from -8 to 27, around the edges of these small pictures; the
    // others are extremes that make sums of position and size leave the range of int.
    const auto number = [&] {
        constexpr int extremes[] = {INT_MIN, INT_MIN + 20, -1'000'000'000, 0, 1'000'000'010, INT_MAX};
        return random() % 8 ? static_cast<int>(random() % 36) - 8 : extremes[random() % 6];
    };
    for (int round = 0; round < 20'000; ++round) {
        const RectData to{number(), number(), number(), number()};
        RectData from{number(), round % 5 ? number() : to.y, number(), number()};
        // Odd rounds are unscaled, and every fifth round shares the y of both rectangles, cases
        // that independent numbers would seldom produce.
        if (round % 2) from.width = to.width, from.height = to.height;
        // The product can be negative or above 255, so the clamping of opacity is compared as
        // well.
        const int opacity = round % 7 < 3 ? 255 : number() % 40 * 10;

        Picture target = Picture::noise(23, 9, round), source = Picture::noise(19, 11, ~round),
                expected = target;
        const bool onto_itself = round % 3 == 0;
        // When a picture is blended onto itself, the reference must read its own changing copy, so
        // that blend is held to the same order: rows downwards, pixels left to right.
        plain_blend(expected, Area::of(to), onto_itself ? expected : source, Area::of(from), opacity);
        blend(target, Area::of(to), onto_itself ? target : source, Area::of(from), opacity);
        CAPTURE(round);
        REQUIRE(target == expected);
    }
}

TEST_CASE("tiles start at the first visible pixel, and leave gaps where the source ends") {
    // The second case has a tile of 2 by 2 that begins at the ramp's last column. Its right column
    // and lower row lie outside the source, which leaves 6, 0, 6, 0, 6 and then an empty row. The
    // third has a tile of no width and draws nothing.
    const struct {
        RectData to, from;
        std::vector<int> reds;
    } cases[] = {
        {{-1, -1, 5, 9}, {1, 0, 3, 1}, {2, 3, 4, 2, 0, 2, 3, 4, 2, 0}},
        {{0, 0, INT_MAX, INT_MAX}, {5, 0, 2, 2}, {6, 0, 6, 0, 6, 0, 0, 0, 0, 0}},
        {{0, 0, 5, 2}, {0, 0, 0, 1}, std::vector(10, 0)},
    };
    for (const auto& [to, from, reds] : cases) {
        Picture target(5, 2), source = ramp(6);
        blend_tiled(target, Area::of(to), source, Area::of(from));
        CHECK(target.channel(&Color::red) == reds);
    }
}
