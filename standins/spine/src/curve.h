#pragma once

#include "spine/geometry.h"

namespace spine {

// How a value gets from one key to the next.
struct Curve {
    enum class Kind { linear, stepped, bezier };  // in the order of the binary file

    // The share of the way that is behind when that share of the time is.
    float progress(float elapsed) const;

    Kind kind = Kind::linear;

    // The handles of a Bézier curve from (0, 0) to (1, 1); x is the time.
    Point leaving;
    Point arriving;
};

}  // namespace spine
