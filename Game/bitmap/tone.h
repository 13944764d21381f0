#pragma once

#include <algorithm>

namespace lvx {

// A colour shift in the units of the effect's `tone` parameter: the script's values divided by 255.
struct Tone {
    // Red, green and blue within -1..1 and gray within 0..1; NaN becomes 0.
    constexpr Tone clamped() const {
        const auto limit = [](float value, float least) {
            return value == value ? std::clamp(value, least, 1.0f) : 0.0f;
        };
        return {limit(red, -1), limit(green, -1), limit(blue, -1), limit(gray, 0)};
    }

    bool operator==(const Tone&) const = default;

    float red = 0;
    float green = 0;
    float blue = 0;
    float gray = 0;
};

}  // namespace lvx
