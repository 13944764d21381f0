/*
 * Turns each JSON entry into a change that carries a pointer to the model method that blends it,
 * then calls these in file order at the playback's weight.
 */
#include "Motion/CubismExpressionMotion.hpp"

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {

CubismExpressionMotion::CubismExpressionMotion(const JsonNode& root) : ACubismMotion(root) {
    for (const JsonNode node : root["Parameters"].elements()) {
        Change change{node["Id"].id(), node["Value"].number(), &CubismModel::AddParameterValue};
        const std::string blend = node["Blend"].text();
        // A blend that is neither of these two names stays an addition.
        if (blend == "Multiply") change.blend = &CubismModel::MultiplyParameterValue;
        // The type of the member pointer picks the overload that takes an id.
        if (blend == "Overwrite") change.blend = &CubismModel::SetParameterValue;
        changes.push_back(change);
    }
}

void CubismExpressionMotion::apply(CubismModel& model, const Playback& playback) const {
    const float weight = playback.weight(fade_in, fade_out);
    for (const Change& change : changes) (model.*change.blend)(change.id, change.value, weight);
}

}  // namespace Live2D::Cubism::Framework
