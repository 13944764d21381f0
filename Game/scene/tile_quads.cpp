#include "scene/tile_quads.h"

#include <span>

#include "scene/autotile_tables.h"

namespace lvx {
namespace {

constexpr int first_autotile = 2048;
constexpr int patterns_per_kind = 48;

// The part of a tileset that holds one kind of autotile; its corner is in whole tiles.
struct Block {
    int col;
    int row;
    std::span<const AutotilePattern> patterns;
};

// Kinds are numbered through all four tilesets, eight to a row.
Block block_of(Slot slot, int kind, int frame) {
    const int kx = kind % 8;
    const int ky = kind / 8;
    if (slot == slot_a2) return {2 * kx, 3 * (ky - 2), autotile_floor_table};
    if (slot == slot_a3) return {2 * kx, 2 * (ky - 6), autotile_wall_table};
    if (slot == slot_a4) {
        const int top = 5 * ((ky - 10) / 2);
        return ky % 2 == 0 ? Block{2 * kx, top, autotile_floor_table}
                           : Block{2 * kx, top + 3, autotile_wall_table};
    }

    // In A1 the frames of water lie side by side, and those of a waterfall one below the other.
    if (kind < 2) return {2 * frame, 3 * kind, autotile_floor_table};
    if (kind < 4) return {6, 3 * (kind - 2), autotile_floor_table};
    const int col = 8 * (kx / 4);
    const int row = 3 * (kx / 2 % 2 + 2 * ky);
    return kind % 2 == 0 ? Block{col + 2 * frame, row, autotile_floor_table}
                         : Block{col + 6, row + frame, autotile_waterfall_table};
}

TileQuad quarter_quad(int quarter, int source_x, int source_y) {
    return {quarter % 2 * half_tile, quarter / 2 * half_tile, source_x, source_y, half_tile};
}

// A sheet is two columns of 8 by 16 tiles.
void add_tile(TileQuads& quads, int id) {
    quads.add_quad({0, 0, (id % 8 + id / 128 % 2 * 8) * tile_size, id / 8 % 16 * tile_size, tile_size});
}

void add_autotile(TileQuads& quads, int id, std::uint16_t flags, int frame) {
    const Slot slot = slot_of(id);
    const Block block = block_of(slot, (id - first_autotile) / patterns_per_kind, frame);
    const std::size_t pattern = (id - first_autotile) % patterns_per_kind;
    if (pattern >= block.patterns.size()) return;

    const bool is_counter = slot == slot_a2 && (flags & counter_flag);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const auto from = [&](int tx, int ty) {
            return quarter_quad(quarter, (2 * block.col + tx) * half_tile, (2 * block.row + ty) * half_tile);
        };
        const auto [tx, ty] = block.patterns[pattern][quarter];
        TileQuad quad = from(tx, ty);
        if (is_counter && (ty == 1 || ty == 5)) {
            // The front edge moves down, and a piece of the top fills the gap.
            quads.add_quad(from(ty == 1 ? (4 - tx) % 4 : tx, 3));
            quad.y += half_tile / 2;
        }
        quads.add_quad(quad);
    }
}

}  // namespace

TileQuads tile_quads(std::uint16_t id, std::uint16_t flags, int frame) {
    TileQuads quads;
    if (slot_of(id) == no_slot) return quads;
    if (id < first_autotile) {
        add_tile(quads, id);
    } else {
        add_autotile(quads, id, flags, frame);
    }
    return quads;
}

TileQuads shadow_quads(std::uint16_t bits) {
    TileQuads quads;
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (bits >> quarter & 1) quads.add_quad(quarter_quad(quarter, 0, 0));
    }
    return quads;
}

Color flash_square_color(std::uint16_t cell, unsigned counter) {
    const auto channel = [cell](int shift) { return (cell >> shift & 15) * 17; };
    const int phase = counter % 40;
    return Color::rgba(channel(8), channel(4), channel(0), phase < 20 ? 255 - 8 * phase : 8 * phase - 65);
}

}  // namespace lvx
