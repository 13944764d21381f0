#pragma once

#include <algorithm>

#include "CubismFramework.hpp"
#include "internal/json_node.h"
#include "internal/pendulum.h"

namespace Live2D::Cubism::Framework {

// A physics3.json file. It runs in steps of a fixed length, so it swings alike at any frame rate.
class CubismPhysics : public Allocated {
public:
    explicit CubismPhysics(const JsonNode& root) {
        for (const JsonNode node : root["PhysicsSettings"].elements()) pendulums.emplace_back(node);
    }

    void Evaluate(CubismModel* model, float seconds) {
        // A long pause is not made up for.
        steps_owed = std::min(steps_owed + seconds / Pendulum::step_seconds, most_steps);
        const int steps = static_cast<int>(steps_owed);
        steps_owed -= steps;
        for (Pendulum& pendulum : pendulums) pendulum.swing(*model, steps);
    }

private:
    static constexpr float most_steps = 30;

    std::vector<Pendulum> pendulums;
    float steps_owed = 0;
};

}  // namespace Live2D::Cubism::Framework
