#pragma once

#include "spine/geometry.h"

namespace spine {

// How a value gets from one key to the next.
struct Curve {
    enum class Kind { linear, stepped, bezier };  // in the order of the binary file

    // From (0, 0) to (1, 1) by the two handles, x being the time.
    static Curve bezier(Point leaving, Point arriving) { return {Kind::bezier, leaving, arriving}; }

    // The share of the way that is behind when that share of the time is. A Bézier curve is followed along
    // straight lines through nine points of it, at even steps of its parameter.
    float progress(float elapsed) const;

    Kind kind = Kind::linear;
    Point leaving;
    Point arriving;
};

}  // namespace spine
