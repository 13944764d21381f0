/*
 * Finds the source pixel for each visible target pixel and blends it there. `blend` clips to the
 * target, then passes source rows directly to `blend_row` when the columns are unscaled and the
 * pictures differ; otherwise `blend_sampled` looks each column up in a table. `blend_tiled` uses
 * that table too, with indices that repeat. Target pixels whose source position lies outside the
 * source stay as they are.
 */
#include "bitmap/blend.h"

#include <vector>

#include "bitmap/blend_row.h"

namespace lvx {
namespace {

constexpr bool within(std::int64_t index, int size) { return index >= 0 && index < size; }

// Which source column or row each step along a stretched side takes, counting from its first visible pixel.
struct Stretch {
    // Skips the source part that belongs to steps cut off before 0. Stretching 50 source pixels
    // over 100 from -10 gives 0 - 50 * -10 / 100 = 5 as the first column. `to_size` must not be 0.
    Stretch(std::int64_t to_start, std::int64_t to_size, std::int64_t from_start, std::int64_t from_size)
        : first(from_start - from_size * std::min<std::int64_t>(to_start, 0) / to_size),
          from_size(from_size),
          to_size(to_size) {}

    bool unscaled() const { return from_size == to_size; }
    std::int64_t operator()(int step) const {
        // Stretching 32 over 64, step 5 takes first + 2. With a `from_size` of -32 over 32, step 3
        // takes first - 3, which mirrors.
        return first + (unscaled() ? step : step * from_size / to_size);
    }

    std::int64_t first;
    std::int64_t from_size;
    std::int64_t to_size;
};

// Calls `action` with the first pixel of each row of `visible`, and with the source row that it takes.
template <class RowOf, class Action>
void for_each_row(const Pixels& target, const Area& visible, const Pixels& source, RowOf row_of,
                  Action action) {
    for (int step = 0; step < visible.height(); ++step) {
        const std::int64_t row = row_of(step);
        if (within(row, source.height)) {
            action(target.row(visible.top + step) + visible.left, source.row(row));
        }
    }
}

template <class ColumnOf, class RowOf>
void blend_sampled(const Pixels& target, const Area& visible, const Pixels& source, ColumnOf column_of,
                   RowOf row_of, unsigned opacity) {
    constexpr int outside = -1;
    const int count = visible.width();
    std::vector<int> columns(count);
    for (int step = 0; step < count; ++step) {
        const std::int64_t column = column_of(step);
        // Worked out once for all rows. An outside column samples as transparent, which blending
        // leaves without effect.
        columns[step] = within(column, source.width) ? column : outside;
    }

    std::vector<Color> samples(count);
    for_each_row(target, visible, source, row_of, [&](Color* to, const Color* row) {
        const auto sample = [&](int step) { return columns[step] == outside ? Color{} : row[columns[step]]; };
        // `to` is the first visible pixel, so going back by `visible.left` gives the start of its
        // row, to compare with the source row.
        if (to - visible.left == row) {
            // A row that is its own source must see each pixel that it has just written.
            for (int step = 0; step < count; ++step) {
                const Color color = sample(step);
                blend_pixel(to[step], color, color.alpha * opacity / 255);
            }
        } else {
            // `blend_row` needs adjacent pixels that do not overlap the target, so the scattered
            // samples are gathered first.
            for (int step = 0; step < count; ++step) samples[step] = sample(step);
            blend_row(to, samples.data(), count, opacity);
        }
    });
}

}  // namespace

void blend(const Pixels& target, const Area& to, const Pixels& source, const Area& from, int opacity) {
    Area visible = to.clipped(target.width, target.height);
    // An empty `to` has to leave here, before Stretch divides by its size.
    if (visible.empty() || opacity <= 0) return;
    opacity = std::min(opacity, 255);

    const Stretch column_of(to.left, to.width(), from.left, from.width());
    const Stretch row_of(to.top, to.height(), from.top, from.height());
    if (!column_of.unscaled() || source.origin == target.origin) {
        return blend_sampled(target, visible, source, column_of, row_of, opacity);
    }

    // The usual case: each source row can be blended from where it lies.
    const std::int64_t shift = column_of(0) - visible.left;
    visible.left = std::max(visible.left, -shift);
    visible.right = std::min(visible.right, source.width - shift);
    if (visible.empty()) return;
    for_each_row(target, visible, source, row_of, [&](Color* first, const Color* row) {
        blend_row(first, row + (visible.left + shift), visible.width(), opacity);
    });
}

void blend_tiled(const Pixels& target, const Area& to, const Pixels& source, const Area& from) {
    // An empty `from` would make the remainders below divide by 0.
    if (from.empty()) return;
    const auto column_of = [&](int step) { return from.left + step % from.width(); };
    const auto row_of = [&](int step) { return from.top + step % from.height(); };
    blend_sampled(target, to.clipped(target.width, target.height), source, column_of, row_of, 255);
}

}  // namespace lvx
