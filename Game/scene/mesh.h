// The triangles of a Geometry, as the script gave them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/runtime/memory_budget.h"

namespace lvx {

// Row after row, applied to column vectors.
using Matrix = std::array<float, 16>;

inline constexpr Matrix identity_matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Points that were never set all lie in one place, so a triangle of them covers nothing.
struct MeshPoint {
    static constexpr float default_z = 0.5f;

    float x = 0;
    float y = 0;
    float z = default_z;
    float w = 1;
    std::uint32_t color = 0xFFFFFFFF;
    float u = 0;
    float v = 0;
};

// Transformed and divided by w. The result's w is the reciprocal, as Direct3D takes it.
MeshPoint project(const MeshPoint& point, const Matrix& matrix);

class Mesh {
public:
    // What graphics cards draw in one call: some 88 MB here, and as much again in the vertex buffer and in
    // the driver's copy of it, each of which the driver needs in one piece.
    static constexpr int most_triangles = 0xFFFFF;

    // Called with the new room, in points, before the mesh grows to it; false refuses the growth.
    using Growing = std::function<bool(std::size_t points)>;

    // Grows to hold the triangle: its room, in triangles, goes 1, 3, 7, 15 and on, and is charged to the
    // budget for the points, their vertex buffer and the driver's copy together. Throws for an index out of
    // range, and std::bad_alloc when there is no room or `growing` refuses; either way it changes nothing.
    MeshPoint& point(int triangle, int vertex, const Growing& growing = {});

    // Three to a triangle, up to the last that was set. Their capacity is the room.
    const std::vector<MeshPoint>& points() const { return storage; }

private:
    void grow_to_hold(int triangle, const Growing& growing);

    std::vector<MeshPoint> storage;
    MemoryCharge charge;
};

}  // namespace lvx
