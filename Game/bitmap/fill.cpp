/*
 * Writes solid and gradient colours straight into the rows of a picture. Both fills clip the area
 * first and loop over the visible part only, but a gradient still counts its steps from the
 * unclipped edges, so a partly hidden one keeps its colours in place.
 */
#include "bitmap/fill.h"

#include <emmintrin.h>

namespace lvx {
namespace {

// Compilers make one store per pixel of the plain loop.
void fill_row(Color* row, int count, Color color) {
    const __m128i quad = _mm_set1_epi32(color.argb());
    const auto store = [&](int at) { _mm_storeu_si128(reinterpret_cast<__m128i*>(row + at), quad); };
    // 35 pixels take two passes of 16, and the plain fill below stores the last 3.
    for (; count >= 16; count -= 16, row += 16) store(0), store(4), store(8), store(12);
    std::fill_n(row, count, color);
}

}  // namespace

void fill(const Pixels& target, const Area& area, Color color) {
    const Area visible = area.clipped(target.width, target.height);
    for (int y = visible.top; y < visible.bottom; ++y) {
        fill_row(target.row(y) + visible.left, visible.width(), color);
    }
}

void gradient_fill(const Pixels& target, const Area& area, Color first, Color second, bool vertical) {
    const Area visible = area.clipped(target.width, target.height);
    for (int y = visible.top; y < visible.bottom; ++y) {
        Color* const row = target.row(y) + visible.left;
        if (vertical) {
            fill_row(row, visible.width(), color_between(first, second, y - area.top, area.height()));
        } else if (y > visible.top) {
            // Rows of a horizontal gradient are all alike, so only the first visible one is
            // computed and each later one copies the row above it.
            std::copy_n(row - target.pitch, visible.width(), row);
        } else {
            for (int x = 0; x < visible.width(); ++x) {
                row[x] = color_between(first, second, visible.left + x - area.left, area.width());
            }
        }
    }
}

// The division cuts off fractions: step 1 of 4 from 0 to 255 gives 255 / 4 = 63.
Color color_between(Color first, Color second, std::int64_t step, std::int64_t steps) {
    const auto channel = [=](int from, int to) { return (step * to + (steps - step) * from) / steps; };
    return Color::rgba(channel(first.red, second.red), channel(first.green, second.green),
                       channel(first.blue, second.blue), channel(first.alpha, second.alpha));
}

}  // namespace lvx
