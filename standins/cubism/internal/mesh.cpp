/*
 * Reads a mesh from JSON and bends it to the model's parameters. The constructor checks sizes,
 * indices and key order once, so that `deform` can run without checks. Each `deform` starts again
 * from the rest shape, so nothing builds up between calls: the offsets of the bindings add up, and
 * their opacities multiply.
 */
#include "internal/mesh.h"

#include <algorithm>
#include <cmath>

#include "Model/CubismModel.hpp"
#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {
namespace {

// Keeps each index within the 16 bits that `indices` has for it.
constexpr std::size_t most_vertices = 0xFFFF;
constexpr std::size_t most_textures = 256;

float read_opacity(const JsonNode& node) { return std::clamp(node["Opacity"].number_or(1), 0.f, 1.f); }

int read_parameter(const JsonNode& name, const CubismModel& model) {
    const int index = model.find(name.id());
    name.require(index >= 0);
    return index;
}

}  // namespace

Mesh::Mesh(const JsonNode& node, const CubismModel& model)
    : id(node["Id"].id()), rest_opacity(read_opacity(node)) {
    // An absent texture leaves 0, but one that is present and wrong rejects the file.
    if (node["Texture"]) texture = node["Texture"].index_below(most_textures);
    if (node["Part"]) part = read_parameter(node["Part"], model);

    const std::vector<float> places = node["Vertices"].numbers();
    const std::vector<float> uvs = node["Uvs"].numbers();
    node["Vertices"].require(!places.empty() && places.size() % 2 == 0 && places.size() / 2 <= most_vertices);
    node["Uvs"].require(uvs.size() == places.size());
    for (std::size_t i = 0; i < places.size(); i += 2) {
        rest.push_back({places[i], places[i + 1], 0, uvs[i], uvs[i + 1]});
    }

    // Needs `rest` to be filled, as its size is the limit; `read_binding` below relies on it too.
    for (const JsonNode index : node["Indices"].elements()) indices.push_back(index.index_below(rest.size()));
    node["Indices"].require(indices.size() % 3 == 0);

    for (const JsonNode binding : node["Bindings"].elements()) {
        bindings.push_back(read_binding(binding, model));
    }
    // Gives `vertices` and `opacity` their first values, so the mesh can be used before any
    // update.
    deform(model);
}

Mesh::Binding Mesh::read_binding(const JsonNode& node, const CubismModel& model) const {
    Binding binding{read_parameter(node["Parameter"], model), {}};
    for (const JsonNode entry : node["Keys"].elements()) {
        Key key{entry["Value"].number(), read_opacity(entry), entry["Offsets"].numbers()};
        // A key without offsets changes only the opacity. One pair of zeros stands for all
        // vertices.
        if (key.offsets.empty()) key.offsets = {0, 0};
        entry["Offsets"].require(key.offsets.size() == 2 || key.offsets.size() == 2 * rest.size());
        // Values must strictly rise: `deform` searches them and divides by the gap between
        // neighbours.
        entry["Value"].require(binding.keys.empty() || key.value > binding.keys.back().value);
        binding.keys.push_back(std::move(key));
    }
    node["Keys"].require(!binding.keys.empty());
    return binding;
}

void Mesh::deform(const CubismModel& model) {
    vertices = rest;
    opacity = rest_opacity * (part < 0 ? 1 : model.part_opacity(part));
    for (const auto& [parameter, keys] : bindings) {
        const float value =
            std::clamp(model.GetParameterValue(parameter), keys.front().value, keys.back().value);
        // With keys at 0 and 10, a value of 2.5 lies between them with a share of 0.25, so the
        // offsets count 0.75 and 0.25. At or below the first key both iterators are that key, and
        // the share is 0. The clamp above keeps `upper` from being the end.
        const auto upper = std::ranges::lower_bound(keys, value, {}, &Key::value);
        const auto lower = upper == keys.begin() ? upper : upper - 1;
        const float share = upper == lower ? 0 : (value - lower->value) / (upper->value - lower->value);
        add_offsets(*lower, 1 - share);
        add_offsets(*upper, share);
        opacity *= std::lerp(lower->opacity, upper->opacity, share);
    }
}

void Mesh::add_offsets(const Key& key, float weight) {
    if (weight == 0) return;
    // A stride of 0 reads the same pair again for each vertex.
    const std::size_t stride = key.offsets.size() == 2 ? 0 : 2;
    const float* offset = key.offsets.data();
    for (Vertex& vertex : vertices) {
        vertex.x += offset[0] * weight;
        vertex.y += offset[1] * weight;
        offset += stride;
    }
}

bool Mesh::bounds_contain(float x, float y) const {
    // `minmax` needs at least one element, which the constructor guarantees. The test is against
    // the upright box around the deformed vertices, not the triangles.
    const auto [left, right] = std::ranges::minmax(vertices, {}, &Vertex::x);
    const auto [bottom, top] = std::ranges::minmax(vertices, {}, &Vertex::y);
    return x >= left.x && x <= right.x && y >= bottom.y && y <= top.y;
}

}  // namespace Live2D::Cubism::Framework
