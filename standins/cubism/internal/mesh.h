#pragma once

#include <cstdint>
#include <vector>

#include "Id/CubismId.hpp"

namespace Live2D::Cubism::Framework {

class CubismModel;
class JsonNode;

// Textured triangles whose vertices and opacity follow parameters. README.md describes the file's form.
class Mesh {
public:
    // Laid out as the device takes it.
    struct Vertex {
        float x, y, z, u, v;
    };

    // `model` must have its parameters and parts already.
    Mesh(const JsonNode& node, const CubismModel& model);

    void deform(const CubismModel& model);
    bool bounds_contain(float x, float y) const;

    CubismIdHandle id;
    std::size_t texture = 0;
    std::vector<std::uint16_t> indices;
    std::vector<Vertex> vertices;
    float opacity = 1;

private:
    struct Key {
        float value;
        float opacity;
        std::vector<float> offsets;  // one pair for each vertex, or one for all
    };
    struct Binding {
        int parameter;
        std::vector<Key> keys;  // by rising value
    };

    Binding read_binding(const JsonNode& node, const CubismModel& model) const;
    void add_offsets(const Key& key, float weight);

    int part = -1;
    float rest_opacity = 1;
    std::vector<Vertex> rest;
    std::vector<Binding> bindings;
};

}  // namespace Live2D::Cubism::Framework
