#include "curve.h"

#include <algorithm>
#include <array>

namespace spine {
namespace {

constexpr std::size_t point_count = 9;

// From the cubic's differences, which stay the same from step to step in the third order. Made anew each
// time, which costs less than keeping them with every key.
std::array<Point, point_count> points_of(Point leaving, Point arriving) {
    const Point second = (leaving * -2 + arriving) * 0.03f;
    const Point third = ((leaving - arriving) * 3 + Point{1, 1}) * 0.006f;
    Point step_change = second * 2 + third;
    Point step = leaving * 0.3f + second + third * 0.16666667f;
    std::array<Point, point_count> points;
    Point at = step;
    for (Point& point : points) {
        point = at;
        step = step + step_change;
        step_change = step_change + third;
        at = at + step;
    }
    return points;
}

}  // namespace

float Curve::progress(float elapsed) const {
    elapsed = std::clamp(elapsed, 0.0f, 1.0f);
    if (kind == Kind::linear) return elapsed;
    if (kind == Kind::stepped) return 0;

    const std::array<Point, point_count> points = points_of(leaving, arriving);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point point = points[i];
        if (point.x < elapsed) continue;
        if (i == 0) return point.y * elapsed / point.x;
        const Point before = points[i - 1];
        return before.y + (point.y - before.y) * (elapsed - before.x) / (point.x - before.x);
    }
    const Point last = points.back();
    return last.y + (1 - last.y) * (elapsed - last.x) / (1 - last.x);
}

}  // namespace spine
