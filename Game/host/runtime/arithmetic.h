#pragma once

#include <limits>

namespace lvx {

// Truncates toward zero like a cast, but is defined for every input: it saturates, and NaN gives 0.
constexpr int truncate(double value) {
    using Limits = std::numeric_limits<int>;
    if (value >= Limits::max()) return Limits::max();
    if (value <= Limits::min()) return Limits::min();
    return value == value ? static_cast<int>(value) : 0;
}

}  // namespace lvx
