#include "curve.h"

#include <algorithm>

namespace spine {

// The points come from the cubic's differences, which stay the same from step to step in the third order.
Curve Curve::bezier(Point leaving, Point arriving) {
    Curve curve;
    curve.kind = Kind::bezier;
    const Point second = (leaving * -2 + arriving) * 0.03f;
    const Point third = ((leaving - arriving) * 3 + Point{1, 1}) * 0.006f;
    Point step_change = second * 2 + third;
    Point step = leaving * 0.3f + second + third * 0.16666667f;
    Point at = step;
    for (std::size_t i = 0; i < curve.points.size(); i += 2) {
        curve.points[i] = at.x;
        curve.points[i + 1] = at.y;
        step = step + step_change;
        step_change = step_change + third;
        at = at + step;
    }
    return curve;
}

float Curve::progress(float elapsed) const {
    elapsed = std::clamp(elapsed, 0.0f, 1.0f);
    if (kind == Kind::linear) return elapsed;
    if (kind == Kind::stepped) return 0;

    float x = 0;
    std::size_t i = 0;
    for (; i < points.size(); i += 2) {
        x = points[i];
        if (x < elapsed) continue;
        if (i == 0) return points[1] * elapsed / x;
        const float before_x = points[i - 2];
        const float before_y = points[i - 1];
        return before_y + (points[i + 1] - before_y) * (elapsed - before_x) / (x - before_x);
    }
    const float y = points[i - 1];
    return y + (1 - y) * (elapsed - x) / (1 - x);
}

}  // namespace spine
