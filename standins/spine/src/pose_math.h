// The trigonometry of posing, in single precision and degrees, as every part of the pose must compute it
// alike for the parts to fit together.
#pragma once

#include <cmath>

namespace spine {

inline constexpr float pi = 3.1415927f;
inline constexpr float degrees_per_radian = 180 / pi;
inline constexpr float radians_per_degree_f = pi / 180;

inline float cos_deg(float degrees) { return std::cos(degrees * radians_per_degree_f); }
inline float sin_deg(float degrees) { return std::sin(degrees * radians_per_degree_f); }
inline float atan2_deg(float y, float x) { return std::atan2(y, x) * degrees_per_radian; }

}  // namespace spine
