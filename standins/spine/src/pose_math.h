// The trigonometry of posing, in single precision and degrees, as every part of the pose must compute it
// alike for the parts to fit together.
#pragma once

#include <cmath>

#include "kit_fault.h"

namespace spine {

inline constexpr float pi = 3.1415927f;
inline constexpr float degrees_per_radian = 180 / pi;
inline constexpr float radians_per_degree_f = pi / 180;

inline float cos_deg(float degrees) { return std::cos(degrees * radians_per_degree_f); }
inline float sin_deg(float degrees) { return std::sin(degrees * radians_per_degree_f); }
inline float atan2_deg(float y, float x) { return std::atan2(y, x) * degrees_per_radian; }

// A turn of less than a whole one either way, brought within half a turn.
inline float wrapped_radians(float radians) {
    if (radians > pi) return radians - 2 * pi;
    if (radians < -pi) return radians + 2 * pi;
    return radians;
}

// The same turn, from -180 to 180 degrees, worked out as the kit does. Its int of whole turns, times 360,
// overflows beyond some six million turns; only a damaged file holds such an angle, and there it is wrapped
// as floats allow. A pose whose numbers overflowed gives NaN, which no check on the file can foresee; the
// kit's conversion of it is undefined too, but its answer is NaN all the same.
inline float wrapped_degrees(float degrees) {
    const double turns = 16384.499999999996 - degrees / 360;
    if (!(std::abs(turns) < 5.9e6)) {
        kit_fault(std::isfinite(degrees), "an angle of more whole turns than an int holds in degrees");
        return std::remainder(degrees, 360.0f);
    }
    return degrees - static_cast<float>((16384 - static_cast<int>(turns)) * 360);
}

}  // namespace spine
