#include "scene/tilemap.h"

namespace lvx {
namespace {

constexpr int shadow_plane = 3;

}  // namespace

void Tilemap::clear() {
    layers.clear();
    static_cast<TilemapPicture&>(*this) = {};
    next_flags = {};
    built_from = {};
    dirty = false;
}

void Tilemap::initialize(Viewport* viewport) {
    clear();
    disposed = false;
    layers.push_back(std::make_unique<StarLayer>(*this, 200));
    layers.push_back(std::make_unique<GroundLayer>(*this, 0, -0.3));
    layers.push_back(std::make_unique<GroundLayer>(*this, 1, -0.1));
    layers.push_back(std::make_unique<GroundLayer>(*this, 2, -0.05));
    layers.push_back(std::make_unique<ShadowLayer>(*this, -0.2));
    layers.push_back(std::make_unique<FlashLayer>(*this, 200.5));
    set_viewport(viewport);
}

void Tilemap::dispose() {
    clear();
    disposed = true;
}

void Tilemap::set_viewport(Viewport* viewport) {
    for (const auto& layer : layers) layer->set_viewport(viewport);
}

void Tilemap::set_flags(const TableData& table) {
    for (int id = 0; id < tile_id_count; ++id) {
        const std::int16_t* const cell = table.cell(id);
        next_flags[id] = cell ? *cell : 0;
    }
}

// A table has one mark however many tile maps show it, so the one that takes it off tells them all.
void Tilemap::take_mark(TableData* table) {
    if (!table || !table->modified()) return;
    table->set_modified(false);
    for_each([table](Tilemap& tilemap) {
        if (std::ranges::count(tilemap.built_from, table) > 0) tilemap.dirty = true;
    });
}

void Tilemap::refresh(TableData* map, TableData* flash) {
    if (!map) return;
    built_from = {map, flash};
    take_mark(map);
    take_mark(flash);
    if (!dirty) return;
    rebuild_tiles(*map);
    rebuild_flash(flash);
    dirty = false;
}

// All planes are emptied first, so that they have one size even when memory runs out half way.
void Tilemap::rebuild_tiles(const TableData& map) {
    for (TileGrid& grid : planes) grid.clear();
    shadows.clear();
    flags = next_flags;
    for (int plane = 0; plane < shadow_plane; ++plane) planes[plane].copy(map, plane);
    shadows.copy(map, shadow_plane);
}

void Tilemap::rebuild_flash(const TableData* flash) {
    flashes.clear();
    if (flash) flashes.copy(*flash, 0);
}

}  // namespace lvx
