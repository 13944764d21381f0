#pragma once

#include <cmath>

#include "CubismFramework.hpp"

namespace Live2D::Cubism::Framework {

// A point that glides toward a target, at the same pace whatever the frame rate.
class CubismTargetPoint : public Allocated {
public:
    // As in the framework, any target is taken: from one at infinity, or NaN, there is no way back.
    void Set(float x, float y) {
        target_x = x;
        target_y = y;
    }

    void Update(float seconds) {
        const float share = 1 - std::exp(-seconds / lag_seconds);
        current_x = std::lerp(current_x, target_x, share);
        current_y = std::lerp(current_y, target_y, share);
    }

    float GetX() const { return current_x; }
    float GetY() const { return current_y; }

private:
    static constexpr float lag_seconds = 0.1f;

    float target_x = 0, target_y = 0;
    float current_x = 0, current_y = 0;
};

}  // namespace Live2D::Cubism::Framework
