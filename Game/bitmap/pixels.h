#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "bitmap/color.h"
#include "host/runtime/rect_data.h"

namespace lvx {

// A rectangle in corner form: `right` and `bottom` are the first pixels past it. Its numbers are wide enough
// for any sum of two that a script can give.
struct Area {
    static constexpr Area of(const RectData& rect) {
        return {rect.x, rect.y, std::int64_t{rect.x} + rect.width, std::int64_t{rect.y} + rect.height};
    }

    constexpr std::int64_t width() const { return right - left; }
    constexpr std::int64_t height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }

    // The part that lies within a picture of the given size; all zero when there is none.
    constexpr Area clipped(int width, int height) const {
        const Area inside{std::max<std::int64_t>(left, 0), std::max<std::int64_t>(top, 0),
                          std::min<std::int64_t>(right, width), std::min<std::int64_t>(bottom, height)};
        return inside.empty() ? Area{} : inside;
    }

    // The smallest area that holds both.
    constexpr Area united(const Area& other) const {
        if (empty() || other.empty()) return empty() ? other : *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    // The part that lies within both; all zero when there is none.
    constexpr Area intersected(const Area& other) const {
        const Area both{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                        std::min(bottom, other.bottom)};
        return both.empty() ? Area{} : both;
    }

    // Larger by `margin` on every side.
    constexpr Area grown(int margin) const {
        return {left - margin, top - margin, right + margin, bottom + margin};
    }

    // Whether the two have a pixel in common.
    constexpr bool meets(const Area& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }

    bool operator==(const Area&) const = default;

    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

// A view of a whole picture's pixels. The default one is empty.
struct Pixels {
    Color* row(int y) const { return origin + y * pitch; }
    bool contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    Area area() const { return {0, 0, width, height}; }

    Color* origin = nullptr;
    std::ptrdiff_t pitch = 0;  // in pixels
    int width = 0;
    int height = 0;
};

// Copies as much as both pictures hold, from their top-left corners.
inline void copy_pixels(const Pixels& from, const Pixels& to) {
    for (int y = 0; y < std::min(from.height, to.height); ++y) {
        std::copy_n(from.row(y), std::min(from.width, to.width), to.row(y));
    }
}

}  // namespace lvx
