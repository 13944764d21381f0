#pragma once

#include <array>

#include "spine/geometry.h"

namespace spine {

// How a value gets from one key to the next.
struct Curve {
    enum class Kind { linear, stepped, bezier };  // in the order of the binary file

    // From (0, 0) to (1, 1) by the two handles, x being the time.
    static Curve bezier(Point leaving, Point arriving);

    // The share of the way that is behind when that share of the time is.
    float progress(float elapsed) const;

    Kind kind = Kind::linear;

    // A Bézier curve is followed along straight lines through nine points of it, at even steps of its
    // parameter: x and y of each.
    std::array<float, 18> points{};
};

}  // namespace spine
