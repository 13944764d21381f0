#pragma once

#include <array>
#include <memory>
#include <span>

#include "render/sprite.h"
#include "scene/tile_grid.h"
#include "scene/tile_view.h"

namespace lvx {

using TileFlags = std::array<std::uint16_t, tile_id_count>;
using Tilesets = std::array<std::shared_ptr<Bitmap>, slot_count>;

// What the layers of one tile map draw from.
struct TilemapPicture {
    bool visible = true;
    int ox = 0;
    int oy = 0;
    float zoom_x = 1;
    float zoom_y = 1;
    unsigned counter = 0;  // updates so far
    Tilesets textures;

    // As they were at the last rebuild.
    std::array<TileGrid, 3> planes;
    TileGrid shadows;
    TileGrid flashes;
    TileFlags flags{};
};

// One depth of a tile map. It keeps no quads: each frame makes those of the cells in view, so that a large
// map costs no more than its cells.
class TilemapLayer : public Sprite {
public:
    void prepare_frame() final { visible = picture.visible; }
    bool draws_itself() const final;
    bool moves_exactly() const final {
        return Sprite::moves_exactly() && picture.zoom_x == 1 && picture.zoom_y == 1;
    }
    void draw(Batch& batch) final;

protected:
    class Painter;

    // The grids, of which there is at least one, are members of the picture.
    TilemapLayer(const TilemapPicture& picture, std::span<const TileGrid> grids, double depth);

    // Called only when one of the grids has cells.
    virtual void paint(Painter& painter) = 0;

    const TilemapPicture& picture;
    const std::span<const TileGrid> grids;
};

// The tiles of one plane that are not stars.
class GroundLayer final : public TilemapLayer {
public:
    GroundLayer(const TilemapPicture& picture, int plane, double depth)
        : TilemapLayer(picture, {&picture.planes[plane], 1}, depth) {}

private:
    void paint(Painter& painter) override;
};

// The star tiles of all planes.
class StarLayer final : public TilemapLayer {
public:
    StarLayer(const TilemapPicture& picture, double depth) : TilemapLayer(picture, picture.planes, depth) {}

private:
    void paint(Painter& painter) override;
};

class ShadowLayer final : public TilemapLayer {
public:
    ShadowLayer(const TilemapPicture& picture, double depth);

private:
    void paint(Painter& painter) override;

    Bitmap shade{half_tile, half_tile};
};

class FlashLayer final : public TilemapLayer {
public:
    FlashLayer(const TilemapPicture& picture, double depth);

private:
    void paint(Painter& painter) override;

    Bitmap white{tile_size, tile_size};
};

}  // namespace lvx
