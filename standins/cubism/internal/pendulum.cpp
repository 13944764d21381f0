/*
 * Swings a chain of bobs and turns its shape into parameter values. Vectors are complex numbers
 * whose real axis points down and whose imaginary axis is x, so a link that hangs straight has
 * angle 0. `swing` places the first bob from the inputs, runs the steps, then measures the links
 * for the outputs. Positions and velocities carry over from call to call.
 */
#include "internal/pendulum.h"

#include <algorithm>
#include <numbers>

#include "Model/CubismModel.hpp"
#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {
namespace {

// What a bob with an "Acceleration" of 1 gains in speed each step, in lengths per step.
constexpr float gravity = 0.25f;

}  // namespace

// `end` is the key that holds the parameter's id, "Source" for inputs and "Destination" for
// outputs. Weights are percentages: 50 becomes 0.5.
Pendulum::Connection::Connection(const JsonNode& node, const char* end)
    : id(node[end]["Id"].id()),
      weight(std::clamp(node["Weight"].number_or(100) / 100, 0.f, 1.f)),
      sign(node["Reflect"].flag() ? -1 : 1) {
    const std::string type = node["Type"].text();
    quantity = type == "X" ? Quantity::x : type == "Y" ? Quantity::y : Quantity::angle;
}

Pendulum::Range::Range(const JsonNode& node)
    : minimum(node["Minimum"].number_or(-10)),
      middle(node["Default"].number_or(0)),
      maximum(node["Maximum"].number_or(10)) {}

float Pendulum::Range::at(float deflection) const {
    return middle + deflection * (deflection > 0 ? maximum - middle : middle - minimum);
}

Pendulum::Pendulum(const JsonNode& node)
    : position_range(node["Normalization"]["Position"]), angle_range(node["Normalization"]["Angle"]) {
    for (const JsonNode vertex : node["Vertices"].elements()) {
        // The first bob is the anchor and has no length. The others start out hanging straight
        // below the one before, as adding a real number moves down.
        const float length = bobs.empty() ? 0 : vertex["Radius"].number();
        const Vector above = bobs.empty() ? Vector() : bobs.back().position;
        bobs.push_back({length,
                        std::clamp(vertex["Mobility"].number_or(1), 0.f, 1.f),
                        vertex["Delay"].number_or(1),
                        vertex["Acceleration"].number_or(1),
                        above + length,
                        {}});
    }
    node["Vertices"].require(!bobs.empty());

    for (const JsonNode entry : node["Input"].elements()) inputs.emplace_back(entry, "Source");
    for (const JsonNode entry : node["Output"].elements()) {
        const std::size_t bob = entry["VertexIndex"].index_below(bobs.size());
        // An output measures the link from the bob above, and the anchor has none.
        entry["VertexIndex"].require(bob > 0);
        outputs.push_back({{entry, "Destination"}, bob, entry["Scale"].number_or(1)});
    }
}

void Pendulum::swing(CubismModel& model, int steps) {
    // The real part is negated because it points down, while the y input counts upwards.
    bobs[0].position = {-position_range.at(input(model, Quantity::y)),
                        position_range.at(input(model, Quantity::x))};
    const float tilt = angle_range.at(input(model, Quantity::angle)) * std::numbers::pi_v<float> / 180;
    for (int i = 0; i < steps; ++i) step(std::polar(1.f, tilt));

    // Outputs are written even when no step was due, since the anchor may have moved.
    for (const Output& output : outputs) {
        model.SetParameterValue(output.id, measure(output) * output.scale * output.sign, output.weight);
    }
}

float Pendulum::input(const CubismModel& model, Quantity quantity) const {
    float sum = 0;
    for (const Connection& source : inputs) {
        // The sum is not clamped, so several inputs together can push past the range.
        if (source.quantity == quantity) sum += model.deflection(source.id) * source.weight * source.sign;
    }
    return sum;
}

void Pendulum::step(Vector down) {
    // Goes from the top down, as each bob is tied to the place the one above has just taken.
    for (std::size_t i = 1; i < bobs.size(); ++i) {
        Bob& bob = bobs[i];
        const Vector above = bobs[i - 1].position;
        const Vector unbound =
            bob.position + bob.velocity + down * (gravity * bob.pull * bob.pace * bob.pace);
        // Pulls the bob back to its length from the one above, keeping only the direction. Should
        // the two coincide, `std::arg` gives 0 and the bob hangs straight down.
        const Vector bound = above + std::polar(1.f, std::arg(unbound - above)) * bob.length;
        // The velocity is the way really covered, after the pull back; a mobility of 0.9 takes a
        // tenth of it each step.
        bob.velocity = (bound - bob.position) * bob.mobility;
        bob.position = bound;
    }
}

float Pendulum::measure(const Output& output) const {
    const auto link_to = [this](std::size_t bob) { return bobs[bob].position - bobs[bob - 1].position; };
    const Vector link = link_to(output.bob);
    if (output.quantity == Quantity::x) return link.imag();
    if (output.quantity == Quantity::y) return -link.real();
    // Multiplying by the conjugate subtracts angles: links at 0.3 and 0.1 radians give 0.2. The
    // first link is measured against straight down.
    return std::arg(output.bob == 1 ? link : link * std::conj(link_to(output.bob - 1)));
}

}  // namespace Live2D::Cubism::Framework
