#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "CubismFramework.hpp"
#include "internal/mesh.h"

namespace Live2D::Cubism::Framework {

// Parameters, and the meshes that follow them. Each part is a parameter too, from 0 to 1.
// A parameter that the model lacks reads as 0 and cannot be changed.
class CubismModel : public Allocated {
public:
    explicit CubismModel(const JsonNode& root);

    float GetCanvasWidth() const { return canvas_width; }
    float GetCanvasHeight() const { return canvas_height; }

    int GetParameterCount() const { return parameters.size(); }
    float GetParameterValue(int index) const { return index < 0 ? 0 : parameters[index].value; }
    float GetParameterValue(CubismIdHandle id) const { return GetParameterValue(find(id)); }

    // `weight` is the share of the change that is made. `value` is kept to the parameter's range, but NaN is
    // stored, and a share outside 0 to 1 leaves the range.
    void SetParameterValue(int index, float value, float weight = 1);
    void SetParameterValue(CubismIdHandle id, float value, float weight = 1);
    void AddParameterValue(CubismIdHandle id, float value, float weight = 1);
    void MultiplyParameterValue(CubismIdHandle id, float value, float weight = 1);

    void SaveParameters();
    void LoadParameters();

    // Brings the meshes up to date with the parameters.
    void Update();

    // The index of a parameter, or -1.
    int find(CubismIdHandle id) const;

    // How far a parameter is from its default: -1 at its minimum, 1 at its maximum.
    float deflection(CubismIdHandle id) const;

    // A part's opacity is its parameter, until a pose takes charge of it.
    float part_opacity(int index) const { return parameters[index].posed.value_or(parameters[index].value); }
    void pose_part(CubismIdHandle id, float opacity);

    // From back to front.
    const std::vector<Mesh>& meshes() const { return all_meshes; }

private:
    struct Parameter {
        float minimum, maximum, initial;
        float value = initial;
        float saved = initial;
        std::optional<float> posed{};
    };

    void add_parameter(const JsonNode& name, const Parameter& parameter);

    float canvas_width, canvas_height;
    std::vector<Parameter> parameters;
    std::unordered_map<CubismIdHandle, int> indices;
    std::vector<Mesh> all_meshes;
};

}  // namespace Live2D::Cubism::Framework
