/*
 * Turns a flat list of numbers into joined segments and reads values off them by time. The
 * constructor makes sure that no segment ends before it starts, and `value_at` relies on that
 * order for its binary search.
 */
#include "internal/curve.h"

#include <algorithm>
#include <cmath>

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {
namespace {

float cubic(float a, float b, float c, float d, float t) {
    const float s = 1 - t;
    return s * s * (s * a + 3 * t * b) + t * t * (3 * s * c + t * d);
}

}  // namespace

Curve::Curve(const JsonNode& node) {
    const std::vector<JsonNode> numbers = node.elements();
    std::size_t next = 0;
    const auto read_point = [&] {
        node.require(next + 2 <= numbers.size());
        next += 2;
        return Point{numbers[next - 2].number(), numbers[next - 1].number()};
    };

    // The list 0, 5, 0, 1, 10 starts at time 0 with value 5, then has a linear segment (kind 0) to
    // value 10 at time 1. At time 0.5 it reads 7.5.
    first = read_point();
    while (next < numbers.size()) {
        Segment segment{};
        segment.kind = static_cast<Kind>(numbers[next++].index_below(4));
        segment.from = segments.empty() ? first : segments.back().to;
        if (segment.kind == Kind::bezier) {
            for (Point& handle : segment.handles) handle = read_point();
        }
        segment.to = read_point();
        node.require(segment.to.time >= segment.from.time);
        segments.push_back(segment);
    }
}

float Curve::value_at(float time) const {
    if (segments.empty() || time < first.time) return first.value;
    // Finds the first segment that ends after `time`. One of no length is therefore never picked,
    // which keeps the linear case from dividing by zero.
    const auto segment =
        std::ranges::upper_bound(segments, time, {}, [](const Segment& each) { return each.to.time; });
    return segment == segments.end() ? segments.back().to.value : segment->value_at(time);
}

float Curve::Segment::value_at(float time) const {
    switch (kind) {
        case Kind::stepped: return from.value;
        case Kind::inverse_stepped: return to.value;
        case Kind::linear: return std::lerp(from.value, to.value, (time - from.time) / (to.time - from.time));
        case Kind::bezier: break;
    }
    // The handles bend time as well, so the place on the curve has to be searched for.
    float place = 0.5f;
    // Bisects over 0 to 1, taking it that time rises with the place, until the steps are about
    // 1e-5.
    for (float step = 0.25f; step > 1e-5f; step /= 2) {
        place += cubic(from.time, handles[0].time, handles[1].time, to.time, place) < time ? step : -step;
    }
    return cubic(from.value, handles[0].value, handles[1].value, to.value, place);
}

}  // namespace Live2D::Cubism::Framework
