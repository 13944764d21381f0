// Plane geometry. The y axis points up, and angles are degrees counter-clockwise.
#pragma once

#include <cmath>
#include <numbers>

namespace spine {

inline constexpr float radians_per_degree = std::numbers::pi_v<float> / 180;

// Lengths and areas below this count as nothing.
inline constexpr float negligible = 1e-6f;

struct Point {
    static Point toward(float degrees) {
        return {std::cos(degrees * radians_per_degree), std::sin(degrees * radians_per_degree)};
    }

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(float factor) const { return {x * factor, y * factor}; }
    Point scaled(Point factors) const { return {x * factors.x, y * factors.y}; }
    Point turned_left() const { return {-y, x}; }
    float length() const { return std::sqrt(x * x + y * y); }
    float angle() const { return std::atan2(y, x) / radians_per_degree; }

    float x = 0;
    float y = 0;
};

// A linear map, given by where it takes the two axes.
struct Axes {
    static Axes scaling(Point factors) { return {{factors.x, 0}, {0, factors.y}}; }
    static Axes rotation(float degrees) {
        const Point x = Point::toward(degrees);
        return {x, x.turned_left()};
    }

    Point operator*(Point point) const { return x * point.x + y * point.y; }
    Axes operator*(const Axes& inner) const { return {*this * inner.x, *this * inner.y}; }
    float determinant() const { return x.x * y.y - y.x * x.y; }

    // The point that is taken to `image`; the origin when the map is flat.
    Point undo(Point image) const {
        const float area = determinant();
        if (std::abs(area) < negligible) return {};
        return {Axes{image, y}.determinant() / area, Axes{x, image}.determinant() / area};
    }

    Point x{1, 0};
    Point y{0, 1};
};

struct Frame {
    Point operator*(Point point) const { return axes * point + origin; }
    Frame operator*(const Frame& inner) const { return {axes * inner.axes, *this * inner.origin}; }

    Axes axes;
    Point origin;
};

// Where something sits in its parent, in the terms that animations key.
struct Placement {
    Axes axes() const {
        if (shear.x == 0 && shear.y == 0) return Axes::rotation(rotation) * Axes::scaling(scale);
        return {Point::toward(rotation + shear.x) * scale.x,
                Point::toward(rotation + shear.y).turned_left() * scale.y};
    }

    Point position;
    float rotation = 0;
    Point scale{1, 1};
    Point shear;
};

}  // namespace spine
