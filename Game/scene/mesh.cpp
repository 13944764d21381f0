/*
 * Stores a mesh's points, and projects them for meshes that the device does not transform.
 * `Mesh::point` checks the indices and leaves growth to `grow_to_hold`, which touches the mesh
 * only after every step that can fail.
 */
#include "scene/mesh.h"

#include <algorithm>

#include "host/runtime/script_error.h"

namespace lvx {

MeshPoint project(const MeshPoint& point, const Matrix& matrix) {
    const auto row = [&](int index) {
        const float* const m = &matrix[4 * index];
        return m[0] * point.x + m[1] * point.y + m[2] * point.z + m[3] * point.w;
    };
    const float w = row(3);
    // An x row of 10 and a w row of 2 give an x of 5 and a w of 0.5.
    return {row(0) / w, row(1) / w, row(2) / w, static_cast<float>(1.0 / w), point.color, point.u, point.v};
}

MeshPoint& Mesh::point(int triangle, int vertex, const Growing& growing) {
    if (triangle < 0 || triangle >= most_triangles) throw RgssError("triangle index out of range");
    if (vertex < 0 || vertex > 2) throw RgssError("vertex index out of range");
    const std::size_t first = 3 * triangle;
    if (first >= storage.size()) {
        grow_to_hold(triangle, growing);
        // The room is there by now, so nothing moves. Setting triangle 5 of an empty mesh makes 18
        // points, the first 15 with default values.
        storage.resize(first + 3);
    }
    return storage[first + vertex];
}

void Mesh::grow_to_hold(int triangle, const Growing& growing) {
    std::size_t room = storage.capacity() / 3;
    if (std::size_t(triangle) < room) return;
    while (room <= std::size_t(triangle)) room = 2 * room + 1;
    // Still enough for the triangle, since `point` refuses indices from the limit up.
    room = std::min<std::size_t>(room, most_triangles);

    // The points move over to a block of their own, which is kept only when all went well. The old block
    // lives until then, beside the new one.
    MemoryCharge grown_charge = charge_or_throw(std::uint64_t{3} * room * sizeof(MeshPoint), 2);
    std::vector<MeshPoint> grown;
    grown.reserve(3 * room);
    grown.assign(storage.begin(), storage.end());
    if (growing && !growing(3 * room)) throw std::bad_alloc();
    storage.swap(grown);
    charge = std::move(grown_charge);
}

}  // namespace lvx
