/*
 * Checks the projection of a vertex and the growth of a mesh's storage. Asking for a point makes
 * room up to its triangle, and that room is charged to the shared picture_memory budget, so the
 * growth case compares the charge with what it was at its own start.
 */
#include "scene/mesh.h"

#include <doctest/doctest.h>

#include <climits>

#include "host/runtime/script_error.h"

using namespace lvx;

TEST_CASE("a mesh point is transformed as a column vector and divided by w") {
    // The matrix is read by rows: x is 1+4+9+16 = 30 and w is -1+2+3+4 = 8, which gives 30/8 =
    // 3.75. The w that comes back is the reciprocal, 1/8.
    const MeshPoint point =
        project({1, 2, 3, 4, 0x11223344, 0.25f, 0.75f}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, 1, 1, 1});
    CHECK(std::vector{point.x, point.y, point.z, point.w} == std::vector{3.75f, 8.75f, 13.75f, 0.125f});
    CHECK((point.color == 0x11223344 && point.u == 0.25f && point.v == 0.75f));
}

TEST_CASE("a mesh grows to the triangle that is set, and not for an index out of range") {
    Mesh mesh;
    mesh.point(0, 2).x = 7;
    mesh.point(4, 0).x = 9;
    for (const auto& place : {std::pair{-1, 0}, {9, 3}, {9, -1}, {Mesh::most_triangles, 0}, {INT_MAX, 2}}) {
        CHECK_THROWS_AS(mesh.point(place.first, place.second), RgssError);
    }
    // Triangle 4 makes five triangles, so 15 points. A valid triangle 9 with a bad corner added
    // none: the corner is checked before the mesh grows.
    REQUIRE(mesh.points().size() == 15);
    CHECK((mesh.points()[2].x == 7 && mesh.points()[12].x == 9));
}

TEST_CASE("a mesh's room grows by doubling and one, and a mesh refused its growth stays as it was") {
    const std::uint64_t before = picture_memory.charged();
    Mesh mesh;
    std::vector<std::size_t> rooms;
    for (const int triangle : {0, 1, 2, 3, 9, 10}) {
        mesh.point(triangle, 0);
        rooms.push_back(mesh.points().capacity() / 3);
    }
    CHECK(rooms == std::vector<std::size_t>{1, 3, 3, 7, 15, 15});
    const std::uint64_t charged = picture_memory.charged();

    // Refused by the process, or by the caller's vertex buffer.
    MemoryBudget::room_in_process = [](const RoomAsked&) { return false; };
    CHECK_THROWS_AS(mesh.point(Mesh::most_triangles - 1, 0), std::bad_alloc);
    // The hook is static, so left in place it would refuse growth to later cases too.
    MemoryBudget::room_in_process = nullptr;
    std::vector<std::size_t> asked;
    const auto refuse = [&](std::size_t points) {
        asked.push_back(points);
        return false;
    };
    CHECK_THROWS_AS(mesh.point(20, 1, refuse), std::bad_alloc);
    // Triangle 20 does not fit in 15, so the caller is asked once, in points, for 2 * 15 + 1 = 31
    // triangles.
    CHECK(asked == std::vector<std::size_t>{3 * 31});
    CHECK((mesh.points().size() == 33 && mesh.points().capacity() == 45 &&
           picture_memory.charged() == charged));
    mesh.point(10, 1, refuse).x = 1;  // within the room it has
    CHECK(asked.size() == 1);

    mesh.point(Mesh::most_triangles - 1, 2).x = 5;
    // Growth ends exactly at the limit, with no spare room past the last triangle.
    CHECK(mesh.points().capacity() == 3 * std::size_t{Mesh::most_triangles});
    CHECK(mesh.points()[3 * 10 + 1].x == 1);
    CHECK(picture_memory.charged() > charged);
    mesh = {};
    CHECK(picture_memory.charged() == before);
}
