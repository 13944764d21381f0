#include "input/stick.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "host/runtime/arithmetic.h"

namespace lvx {
namespace {

// `digits` are equal sectors, counter-clockwise from the one around the left. Each includes its upper bound.
int direction_of(Stick stick, std::initializer_list<int> digits) {
    if (stick == Stick{}) return 0;
    // Rounding to single precision decides the exact diagonals.
    const auto angle = static_cast<float>(std::atan2(stick.y, stick.x));
    const int sectors = static_cast<int>(digits.size());
    int upper_bound = 1 - sectors;  // in half sectors
    for (const int digit : digits) {
        if (angle <= upper_bound * std::numbers::pi / sectors) return digit;
        upper_bound += 2;
    }
    return *digits.begin();
}

}  // namespace

Stick Stick::without_dead_zone(int dead_zone) const {
    const float magnitude = std::sqrt(static_cast<float>(x) * x + static_cast<float>(y) * y);
    if (magnitude <= dead_zone) return {};

    const auto corrected = [&](float axis) {
        const int at_dead_zone = truncate(axis * dead_zone / magnitude);
        const int at_rim = truncate(axis * 32767 / magnitude);
        if (at_dead_zone == at_rim) return at_rim;
        return std::clamp(truncate((axis - at_dead_zone) * at_rim / (at_rim - at_dead_zone)), -32768, 32767);
    };
    return {corrected(x), corrected(y)};
}

int Stick::dir4() const { return direction_of(*this, {4, 2, 6, 8}); }
int Stick::dir8() const { return direction_of(*this, {4, 1, 2, 3, 6, 9, 8, 7}); }

}  // namespace lvx
