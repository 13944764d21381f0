/*
 * Sways a model's parameters on one shared clock. SetParameters replaces the waves without
 * resetting the clock, and UpdateParameters moves it on and adds each wave's present value to the
 * model.
 */
#pragma once

#include <cmath>
#include <numbers>

#include "Model/CubismModel.hpp"
#include "Type/csmVector.hpp"

namespace Live2D::Cubism::Framework {

// Adds a sine wave to each of its parameters.
class CubismBreath : public Allocated {
public:
    struct BreathParameterData {
        BreathParameterData(CubismIdHandle id, float offset, float peak, float cycle_seconds, float weight)
            : id(id), offset(offset), peak(peak), cycle_seconds(cycle_seconds), weight(weight) {}

        CubismIdHandle id;
        float offset, peak, cycle_seconds, weight;
    };

    static CubismBreath* Create() { return new CubismBreath; }

    void SetParameters(const csmVector<BreathParameterData>& parameters) { waves = parameters.all(); }

    void UpdateParameters(CubismModel* model, float seconds) {
        time += seconds;
        for (const BreathParameterData& wave : waves) {
            // With a cycle of 4 seconds the swing is 1 at second 1, 0 at second 2 and -1 at second
            // 3. A peak of 10 and an offset of 5 then add 15, 5 and -5, before the weight.
            const float swing = std::sin(2 * std::numbers::pi * time / wave.cycle_seconds);
            model->AddParameterValue(wave.id, wave.offset + wave.peak * swing, wave.weight);
        }
    }

private:
    std::vector<BreathParameterData> waves;
    double time = 0;  // a float would stop counting frames after some hours
};

}  // namespace Live2D::Cubism::Framework
