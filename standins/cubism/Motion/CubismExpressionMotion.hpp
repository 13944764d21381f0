#pragma once

#include "Model/CubismModel.hpp"
#include "Motion/ACubismMotion.hpp"

namespace Live2D::Cubism::Framework {

// An exp3.json file: fixed changes of parameters, which last until another expression replaces them.
class CubismExpressionMotion : public ACubismMotion {
public:
    explicit CubismExpressionMotion(const JsonNode& root);

private:
    struct Change {
        CubismIdHandle id;
        float value;
        void (CubismModel::*blend)(CubismIdHandle, float, float);
    };

    void apply(CubismModel& model, const Playback& playback) const override;

    std::vector<Change> changes;
};

}  // namespace Live2D::Cubism::Framework
