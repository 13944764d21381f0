#pragma once

#include <vector>

namespace Live2D::Cubism::Framework {

class JsonNode;

// A value over time, from the "Segments" of a motion3.json file.
class Curve {
public:
    explicit Curve(const JsonNode& node);

    // Before its start and after its end the curve is level.
    float value_at(float time) const;

private:
    // Numbered as in the file.
    enum class Kind { linear, bezier, stepped, inverse_stepped };

    struct Point {
        float time, value;
    };
    struct Segment {
        float value_at(float time) const;

        Kind kind;
        Point from, handles[2], to;
    };

    Point first;
    std::vector<Segment> segments;
};

}  // namespace Live2D::Cubism::Framework
