// The triangles of a Geometry, as the script gave them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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
    // What graphics cards draw in one call; some 90 MB.
    static constexpr int most_triangles = 0xFFFFF;

    // Grows to hold the triangle. Throws for an index out of range, and then changes nothing.
    MeshPoint& point(int triangle, int vertex);

    // Three to a triangle.
    const std::vector<MeshPoint>& points() const { return storage; }

private:
    std::vector<MeshPoint> storage;
};

}  // namespace lvx
