/*
 * Checks how a tile id becomes textured quads and which map cells a view covers. The helpers turn
 * quads, quarters and visited cells into plain vectors and pairs, so that whole results can be
 * compared, order included. The pattern tables are first used through tile_quads and then held
 * against rules computed here, which would show a wrong entry that the chosen ids miss.
 */
#include <doctest/doctest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "scene/autotile_tables.h"
#include "scene/tile_quads.h"
#include "scene/tile_view.h"

using namespace lvx;

namespace {

using Quads = std::vector<TileQuad>;
using Pair = std::pair<int, int>;

// A quad is its place in the tile, x and y, then its source x and y in the sheet, then its side,
// all in pixels.
Quads quads_of(int id, int flags = 0, int frame = 0) {
    const TileQuads quads = tile_quads(id, flags, frame);
    return {quads.begin(), quads.end()};
}

// Each kind owns 48 consecutive ids, used or not. The last, kind 127 with pattern 47, is 2048 +
// 6096 + 47 = 8191, so 8192 is the first id past the autotiles.
int autotile(int kind, int pattern) { return 2048 + 48 * kind + pattern; }

Pair pair_of(Quarter quarter) { return {quarter.tx, quarter.ty}; }

// Each an index and a place.
std::vector<Pair> cells_of(const ViewAxis& axis, int map_size) {
    std::vector<Pair> cells;
    axis.each_cell(map_size, [&](int index, int place) { cells.emplace_back(index, place); });
    return cells;
}

}  // namespace

// With n the id modulo 256, a sheet holds two halves of 8 by 16 tiles side by side. Id 127 is
// column 7, row 15 of the left half, at (224, 480); id 128 starts the right half at (256, 0).
TEST_CASE("plain tiles come from sheets of two columns") {
    const struct {
        int id;
        Slot slot;
        int x, y;
    } cases[] = {{1, slot_b, 32, 0},    {127, slot_b, 224, 480},   {128, slot_b, 256, 0},
                 {256, slot_c, 0, 0},   {521, slot_d, 32, 32},     {1023, slot_e, 480, 480},
                 {1536, slot_a5, 0, 0}, {1663, slot_a5, 224, 480}, {2047, slot_a5, 480, 480}};
    for (const auto& tile : cases) {
        CAPTURE(tile.id);
        CHECK(slot_of(tile.id) == tile.slot);
        CHECK(quads_of(tile.id) == Quads{{0, 0, tile.x, tile.y, 32}});
    }
}

TEST_CASE("ids without a tileset and patterns past their table make no quads") {
    // 1024 to 1535 lie between the sheets. The last three ids are in range but one or more past
    // their table: a waterfall has 4 patterns and a wall 16.
    for (const int id : {0, 1024, 1535, 8192, 65535, autotile(5, 4), autotile(48, 16), autotile(88, 47)}) {
        CAPTURE(id);
        CHECK(quads_of(id).empty());
    }
}

TEST_CASE("each kind of autotile has its block, its table and its animation") {
    // The pattern is the one that begins at the corner of its table's block.
    constexpr int floor = 47, wall = 3, waterfall = 1;
    // Corners are counted in whole tiles of 32 pixels. Only slot_a1 moves with the frame: by frame
    // 2 a floor has gone four tiles right and a waterfall two down, while kinds 2 and 3 stand
    // still.
    const struct {
        int kind, pattern;
        Slot slot;
        Pair corner, in_frame_2;
    } cases[] = {
        {0, floor, slot_a1, {0, 0}, {4, 0}},     {1, floor, slot_a1, {0, 3}, {4, 3}},
        {2, floor, slot_a1, {6, 0}, {6, 0}},     {3, floor, slot_a1, {6, 3}, {6, 3}},
        {4, floor, slot_a1, {8, 0}, {12, 0}},    {5, waterfall, slot_a1, {14, 0}, {14, 2}},
        {10, floor, slot_a1, {0, 9}, {4, 9}},    {15, waterfall, slot_a1, {14, 9}, {14, 11}},
        {16, floor, slot_a2, {0, 0}, {0, 0}},    {47, floor, slot_a2, {14, 9}, {14, 9}},
        {48, wall, slot_a3, {0, 0}, {0, 0}},     {79, wall, slot_a3, {14, 6}, {14, 6}},
        {80, floor, slot_a4, {0, 0}, {0, 0}},    {89, wall, slot_a4, {2, 3}, {2, 3}},
        {96, floor, slot_a4, {0, 5}, {0, 5}},    {104, wall, slot_a4, {0, 8}, {0, 8}},
        {112, floor, slot_a4, {0, 10}, {0, 10}}, {127, wall, slot_a4, {14, 13}, {14, 13}},
    };
    // The quarters come in the order top left, top right, bottom left, bottom right, and the tests
    // of the tables rely on the same order.
    const auto quarters_from = [](Pair corner) {
        const int x = 32 * corner.first, y = 32 * corner.second;
        return Quads{
            {0, 0, x, y, 16}, {16, 0, x + 16, y, 16}, {0, 16, x, y + 16, 16}, {16, 16, x + 16, y + 16, 16}};
    };
    for (const auto& tile : cases) {
        CAPTURE(tile.kind);
        const int id = autotile(tile.kind, tile.pattern);
        CHECK(slot_of(id) == tile.slot);
        CHECK(quads_of(id) == quarters_from(tile.corner));
        CHECK(quads_of(id, 0, 2) == quarters_from(tile.in_frame_2));
    }
}

TEST_CASE("the bits of a wall or waterfall pattern are its edges: left, top, right, bottom") {
    const auto check_edges = [](const AutotilePattern& pattern, int left, int top, int right, int bottom) {
        CHECK(pair_of(pattern[0]) == Pair{left, top});
        CHECK(pair_of(pattern[1]) == Pair{right, top});
        CHECK(pair_of(pattern[2]) == Pair{left, bottom});
        CHECK(pair_of(pattern[3]) == Pair{right, bottom});
    };
    for (int i = 0; i < 16; ++i) {
        // Pairs count quarters of 16 pixels within the block. Pattern 5 has the left and right
        // bits, so its left column is 0 and its right one 3, while the open top and bottom take
        // rows 2 and 1.
        check_edges(autotile_wall_table[i], i & 1 ? 0 : 2, i & 2 ? 0 : 2, i & 4 ? 3 : 1, i & 8 ? 3 : 1);
    }
    // A waterfall has bits for left and right alone; its rows stay 0 and 1.
    for (int i = 0; i < 4; ++i) check_edges(autotile_waterfall_table[i], i & 1 ? 0 : 2, 0, i & 2 ? 3 : 1, 1);
}

TEST_CASE("the floor table has a pattern for every set of neighbours") {
    std::set<std::vector<Pair>> listed, needed;
    // Pattern 47 is left out, as it answers to no set of neighbours. The 256 sets come down to 16
    // without an edge, 16 with one, 10 with two, 4 with three and 1 with four, 47 in all, so equal
    // sets also mean that no listed pattern occurs twice.
    for (int i = 0; i < 47; ++i) {
        const auto& pattern = autotile_floor_table[i];
        listed.insert({pair_of(pattern[0]), pair_of(pattern[1]), pair_of(pattern[2]), pair_of(pattern[3])});
    }
    // Bits 0 and 1 are the edges left and right, 2 and 3 top and bottom, and the rest the four corners.
    for (int edges = 0; edges < 256; ++edges) {
        std::vector<Pair> pattern;
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int right = quarter % 2, low = quarter / 2;
            const bool side = edges >> right & 1, end = edges >> (2 + low) & 1;
            // A corner shows only where both edges beside it are open; otherwise its bit changes
            // nothing, which is why many of the 256 sets give the same pattern.
            const bool inner_corner = !side && !end && edges >> (4 + quarter) & 1;
            // With the left edge alone, edges = 1, the quarters are (0, 4), (1, 4), (0, 3) and (1,
            // 3). With the top left corner alone, edges = 16, the first becomes (2, 0).
            pattern.push_back(inner_corner ? Pair{2 + right, low}
                                           : Pair{side ? 3 * right : 2 - right, end ? 2 + 3 * low : 4 - low});
        }
        needed.insert(pattern);
    }
    CHECK(listed == needed);
}

TEST_CASE("the front edge of an A2 counter hangs half a quarter lower") {
    // Pattern 9 has an inner corner at the bottom left; pattern 40 has the bottom edge.
    CHECK(quads_of(autotile(25, 9), counter_flag) == Quads{{0, 0, 96, 96, 16},
                                                           {16, 0, 80, 160, 16},
                                                           {0, 16, 96, 144, 16},
                                                           {0, 24, 96, 112, 16},
                                                           {16, 16, 80, 144, 16}});
    // Had the bottom left quarter been split in two, index 3 would hold its lower piece at (0,
    // 24).
    CHECK(quads_of(autotile(16, 4), counter_flag)[3] == TileQuad{16, 16, 16, 48, 16});
    // Both bottom quarters become two quads: an open piece from row 3 at y 16, then the edge piece
    // at y 24, whose 16 pixels reach 8 below the tile. The edge must come second, since it
    // overlaps the first.
    CHECK(quads_of(autotile(16, 40), counter_flag) == Quads{{0, 0, 0, 64, 16},
                                                            {16, 0, 16, 64, 16},
                                                            {0, 16, 0, 48, 16},
                                                            {0, 24, 0, 80, 16},
                                                            {16, 16, 16, 48, 16},
                                                            {16, 24, 16, 80, 16}});
    // Kind 80 is in slot_a4, where the flag changes nothing.
    CHECK(quads_of(autotile(80, 40), counter_flag) == quads_of(autotile(80, 40)));
}

TEST_CASE("animation goes to and fro, and a flash square pulses") {
    // Frames last 30 counts and run 0, 1, 2, 1, so the cycle is 120 counts long.
    for (const auto& [counter, frame] : {Pair{29, 0}, {30, 1}, {60, 2}, {89, 2}, {90, 1}, {120, 0}}) {
        CHECK(animation_frame(counter) == frame);
    }
    // Alpha falls by 8 a count from 255 to 95 at count 20, then climbs back by 40. Each hex digit
    // of the colour is widened by 17: 8 becomes 136.
    for (const auto& [counter, alpha] : {Pair{0, 255}, {19, 103}, {20, 95}, {39, 247}, {40, 255}}) {
        CHECK(flash_square_color(0xF81, counter) == Color::rgba(255, 136, 17, alpha));
    }
}

TEST_CASE("a view visits each place once, and the map repeats both ways") {
    // A place is 32 * tile - origin, starting one tile before the one that covers the view's start
    // and ending before 64 / zoom. Origin 40 lies in tile 1, so the visit starts with tile 0 at
    // -40. Near INT_MAX the last tile starts at 2^31, past an int, and still has to come out at
    // place 1.
    const struct {
        int origin;
        float zoom;
        int map_size;
        std::vector<Pair> cells;
    } cases[] = {
        {0, 1, 2, {{1, -32}, {0, 0}, {1, 32}}},
        {40, 1, 10, {{0, -40}, {1, -8}, {2, 24}, {3, 56}}},
        {-16, 1, 10, {{8, -48}, {9, -16}, {0, 16}, {1, 48}}},
        {0, 2, 10, {{9, -32}, {0, 0}}},
        {0, 0.6f, 1, {{0, -32}, {0, 0}, {0, 32}, {0, 64}, {0, 96}}},
        {INT_MAX, 2, 10, {{2, -63}, {3, -31}, {4, 1}}},
        {INT_MIN, 2, 10, {{5, -32}, {6, 0}}},
        {0, 1, 0, {}},
        {0, 1e-30f, 10, {}},
        {0, NAN, 10, {}},
        {0, INFINITY, 10, {}},
    };
    for (const auto& view : cases) {
        CAPTURE(view.origin);
        CAPTURE(view.zoom);
        CHECK(cells_of({view.origin, view.zoom, 64}, view.map_size) == view.cells);
    }
    // The tile before the view comes on top of most_cells, hence the one more.
    CHECK(cells_of({0, ViewAxis::least_zoom, 8192}, 10).size() == 1 + ViewAxis::most_cells);
}
