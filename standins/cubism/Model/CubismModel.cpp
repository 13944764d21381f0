/*
 * Builds a model's parameters and meshes from JSON, mixes new values into the parameters and has
 * the meshes deform to match. Ids lead to indices through one map, and the setters by id end in
 * SetParameterValue by index, where the range is kept. A changed value reaches the meshes at the
 * next Update.
 */
#include "Model/CubismModel.hpp"

#include <algorithm>
#include <cmath>

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {

CubismModel::CubismModel(const JsonNode& root)
    : canvas_width(root["Canvas"]["Width"].number()), canvas_height(root["Canvas"]["Height"].number()) {
    root["Canvas"].require(canvas_width > 0 && canvas_height > 0);
    for (const JsonNode node : root["Parameters"].elements()) {
        add_parameter(node["Id"],
                      {node["Minimum"].number(), node["Maximum"].number(), node["Default"].number_or(0)});
    }
    for (const JsonNode node : root["Parts"].elements()) {
        add_parameter(node["Id"], {0, 1, node["Opacity"].number_or(1)});
    }
    // Comes last, since each mesh is handed the model while it is built, and the parameters and
    // parts are in place by then.
    for (const JsonNode node : root["Meshes"].elements()) all_meshes.emplace_back(node, *this);
}

void CubismModel::add_parameter(const JsonNode& name, const Parameter& parameter) {
    if (parameter.initial < parameter.minimum || parameter.initial > parameter.maximum) {
        throw BadFile(name.text() + " starts outside its range");
    }
    // The index is the size before the push, so these two lines must keep their order. A repeated
    // id fails the requirement, even between a parameter and a part.
    name.require(indices.emplace(name.id(), parameters.size()).second);
    parameters.push_back(parameter);
}

// As the framework does: the value is kept to the range before it is mixed, not after, and NaN passes.
void CubismModel::SetParameterValue(int index, float value, float weight) {
    if (index < 0) return;
    Parameter& parameter = parameters[index];
    if (value > parameter.maximum) value = parameter.maximum;
    if (value < parameter.minimum) value = parameter.minimum;
    // From 10 toward 20 at weight 0.25 this gives 10 * 0.75 + 20 * 0.25 = 12.5. Weight 1 assigns
    // directly, so a stored NaN can be replaced; the mix would keep it.
    parameter.value = weight == 1 ? value : parameter.value * (1 - weight) + value * weight;
}

void CubismModel::SetParameterValue(CubismIdHandle id, float value, float weight) {
    SetParameterValue(find(id), value, weight);
}

void CubismModel::AddParameterValue(CubismIdHandle id, float value, float weight) {
    const int index = find(id);
    SetParameterValue(index, GetParameterValue(index) + value * weight);
}

void CubismModel::MultiplyParameterValue(CubismIdHandle id, float value, float weight) {
    const int index = find(id);
    // The weight draws the factor toward 1: a value of 0.5 at weight 0.5 multiplies by 0.75.
    SetParameterValue(index, GetParameterValue(index) * std::lerp(1.f, value, weight));
}

void CubismModel::SaveParameters() {
    for (Parameter& parameter : parameters) parameter.saved = parameter.value;
}

void CubismModel::LoadParameters() {
    for (Parameter& parameter : parameters) parameter.value = parameter.saved;
}

void CubismModel::Update() {
    for (Mesh& mesh : all_meshes) mesh.deform(*this);
}

int CubismModel::find(CubismIdHandle id) const {
    const auto found = indices.find(id);
    return found == indices.end() ? -1 : found->second;
}

float CubismModel::deflection(CubismIdHandle id) const {
    const int index = find(id);
    if (index < 0) return 0;
    const Parameter& parameter = parameters[index];
    const float distance = parameter.value - parameter.initial;
    if (distance == 0) return 0;
    // Each side is measured by its own length: in a range of -10 to 30 with default 0, 15 gives
    // 0.5 and -5 gives -0.5.
    return distance / std::abs((distance > 0 ? parameter.maximum : parameter.minimum) - parameter.initial);
}

void CubismModel::pose_part(CubismIdHandle id, float opacity) {
    if (const int index = find(id); index >= 0) parameters[index].posed = opacity;
}

}  // namespace Live2D::Cubism::Framework
