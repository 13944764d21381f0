#include "scene/tilemap_layer.h"

#include "host/runtime/game_window.h"
#include "render/batch.h"

namespace lvx {
namespace {

// Only a counter reaches out of its cell, and the tile below must cover it. So A2 goes first.
constexpr Slot ground_order[slot_count] = {slot_a2, slot_a1, slot_a3, slot_a4, slot_a5,
                                           slot_b,  slot_c,  slot_d,  slot_e};

}  // namespace

// Puts the cells in view into a batch.
class TilemapLayer::Painter {
public:
    Painter(Batch& batch, const TilemapPicture& picture)
        : batch(batch),
          picture(picture),
          view{{picture.ox, picture.zoom_x, screen_width}, {picture.oy, picture.zoom_y, screen_height}} {}

    // Calls `visit(index, x, y)`.
    void each_cell(const TileGrid& grid, auto visit) const {
        view.each_cell(grid.grid_width, grid.grid_height, visit);
    }

    // The tileset of a tile that belongs to that kind of layer; else none.
    Slot slot_in_layer(std::uint16_t id, bool star) const {
        const Slot slot = slot_of(id);
        return slot != no_slot && bool(picture.flags[id] & star_flag) == star ? slot : no_slot;
    }

    void draw_tile(std::uint16_t id, int x, int y) {
        Bitmap* const tileset = picture.textures[slot_of(id)].get();
        IDirect3DTexture9* const texture = tileset ? tileset->texture() : nullptr;
        for (const TileQuad& quad : tile_quads(id, picture.flags[id], animation_frame(picture.counter))) {
            draw(texture, quad, x, y);
        }
    }

    void draw(IDirect3DTexture9* texture, const TileQuad& quad, int x, int y, D3DCOLOR color = 0xFFFFFFFF) {
        x += quad.x;
        y += quad.y;
        if (!texture || !view.across.shows(x, quad.size) || !view.down.shows(y, quad.size)) return;
        const RECT source{quad.source_x, quad.source_y, quad.source_x + quad.size, quad.source_y + quad.size};
        batch.draw(texture, &source, {static_cast<float>(x), static_cast<float>(y)}, color);
    }

private:
    Batch& batch;
    const TilemapPicture& picture;
    const TileView view;
};

TilemapLayer::TilemapLayer(const TilemapPicture& picture, std::span<const TileGrid> grids, double depth)
    : picture(picture), grids(grids) {
    z = depth;
}

// Having no texture either, an empty layer does not even cost a change of pass.
bool TilemapLayer::draws_itself() const { return !std::ranges::all_of(grids, &TileGrid::empty); }

// A layer is neither turned nor zoomed as a sprite: all that the renderer gives it is its viewport's offset.
void TilemapLayer::draw(Batch& batch) {
    batch.set_transform(Transform::scaling({picture.zoom_x, picture.zoom_y}, batch.transform().offset));
    Painter painter(batch, picture);
    paint(painter);
}

// Tileset by tileset, because each change of texture costs a draw call.
void GroundLayer::paint(Painter& painter) {
    const TileGrid& grid = grids.front();
    std::array<bool, slot_count + 1> in_view{};
    painter.each_cell(grid, [&](int index, int, int) { in_view[slot_of(grid.cells[index])] = true; });
    for (const Slot slot : ground_order) {
        if (!in_view[slot]) continue;
        painter.each_cell(grid, [&](int index, int x, int y) {
            const std::uint16_t id = grid.cells[index];
            if (painter.slot_in_layer(id, false) == slot) painter.draw_tile(id, x, y);
        });
    }
}

// Cell by cell, because the tiles of one cell cover each other.
void StarLayer::paint(Painter& painter) {
    painter.each_cell(*std::ranges::find(grids, false, &TileGrid::empty), [&](int index, int x, int y) {
        for (const TileGrid& grid : grids) {
            const std::uint16_t id = grid.empty() ? 0 : grid.cells[index];
            if (painter.slot_in_layer(id, true) != no_slot) painter.draw_tile(id, x, y);
        }
    });
}

ShadowLayer::ShadowLayer(const TilemapPicture& picture, double depth)
    : TilemapLayer(picture, {&picture.shadows, 1}, depth) {
    shade.fill({0, 0, half_tile, half_tile}, Color::from_argb(0x80000000));
}

void ShadowLayer::paint(Painter& painter) {
    painter.each_cell(picture.shadows, [&](int index, int x, int y) {
        for (const TileQuad& quad : shadow_quads(picture.shadows.cells[index])) {
            painter.draw(shade.texture(), quad, x, y);
        }
    });
}

FlashLayer::FlashLayer(const TilemapPicture& picture, double depth)
    : TilemapLayer(picture, {&picture.flashes, 1}, depth) {
    blend_type = 1;
    white.fill({0, 0, tile_size, tile_size}, Color::from_argb(0xFFFFFFFF));
}

void FlashLayer::paint(Painter& painter) {
    painter.each_cell(picture.flashes, [&](int index, int x, int y) {
        const std::uint16_t cell = picture.flashes.cells[index] & 0xFFF;
        if (cell == 0) return;
        painter.draw(white.texture(), {0, 0, 0, 0, tile_size}, x, y,
                     flash_square_color(cell, picture.counter).argb());
    });
}

}  // namespace lvx
