#pragma once

#include <complex>
#include <vector>

namespace Live2D::Cubism::Framework {

class CubismModel;
class JsonNode;
struct CubismId;

// One entry of a physics3.json file's "PhysicsSettings": a chain of weights. Parameters move its top end
// and tilt gravity; the swing of its links moves other parameters.
class Pendulum {
public:
    static constexpr float step_seconds = 1.f / 60;

    explicit Pendulum(const JsonNode& node);

    // Takes the inputs, advances by `steps` steps, and writes the outputs.
    void swing(CubismModel& model, int steps);

private:
    // The real part points down and the imaginary part right, so the argument is the angle from plumb.
    using Vector = std::complex<float>;

    enum class Quantity { x, y, angle };

    // What an input and an output have in common.
    struct Connection {
        Connection(const JsonNode& node, const char* end);

        const CubismId* id;
        Quantity quantity;
        float weight;  // from 0 to 1
        float sign;
    };
    struct Output : Connection {
        std::size_t bob;
        float scale;
    };
    struct Range {
        explicit Range(const JsonNode& node);
        float at(float deflection) const;

        float minimum, middle, maximum;
    };
    struct Bob {
        float length, mobility, pace, pull;
        Vector position, velocity;
    };

    float input(const CubismModel& model, Quantity quantity) const;
    void step(Vector down);
    float measure(const Output& output) const;

    Range position_range, angle_range;
    std::vector<Connection> inputs;
    std::vector<Output> outputs;
    std::vector<Bob> bobs;  // the first is the top end
};

}  // namespace Live2D::Cubism::Framework
