// What one cell of a map looks like.
#pragma once

#include <array>
#include <cstdint>

#include "bitmap/color.h"

namespace lvx {

inline constexpr int tile_size = 32;
inline constexpr int half_tile = tile_size / 2;
inline constexpr int tile_id_count = 8192;

// Bits of a tile's flags.
inline constexpr std::uint16_t star_flag = 0x10;     // drawn above the characters
inline constexpr std::uint16_t counter_flag = 0x80;  // an A2 tile whose front edge hangs into the cell below

// The tilesets, in the order of `Tilemap#bitmaps`.
enum Slot : int { slot_a1, slot_a2, slot_a3, slot_a4, slot_a5, slot_b, slot_c, slot_d, slot_e, no_slot };
inline constexpr int slot_count = no_slot;

constexpr Slot slot_of(std::uint16_t id) {
    if (id == 0) return no_slot;
    if (id < 1024) return static_cast<Slot>(slot_b + id / 256);
    if (id < 1536) return no_slot;
    if (id < 2048) return slot_a5;
    if (id < 2816) return slot_a1;
    if (id < 4352) return slot_a2;
    if (id < 5888) return slot_a3;
    return id < tile_id_count ? slot_a4 : no_slot;
}

// A square of a bitmap, and its place from the cell's corner.
struct TileQuad {
    bool operator==(const TileQuad&) const = default;

    int x;
    int y;
    int source_x;
    int source_y;
    int size;
};

// The quads of one cell, in drawing order.
class TileQuads {
public:
    void add_quad(const TileQuad& quad) { quads[count++] = quad; }

    const TileQuad* begin() const { return quads.data(); }
    const TileQuad* end() const { return quads.data() + count; }

private:
    std::array<TileQuad, 8> quads;
    int count = 0;
};

// `counter` is the number of updates so far.
constexpr int animation_frame(unsigned counter) {
    const int step = counter / 30 % 4;
    return step == 3 ? 1 : step;
}

// From the tileset `slot_of(id)`; none for an id that has no tileset.
TileQuads tile_quads(std::uint16_t id, std::uint16_t flags, int frame);

// One for each of the low four bits, from the corner of the shadow's bitmap.
TileQuads shadow_quads(std::uint16_t bits);

// The pulsing colour of a cell 0xRGB of the flash table.
Color flash_square_color(std::uint16_t cell, unsigned counter);

}  // namespace lvx
