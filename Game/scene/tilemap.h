#pragma once

#include <memory>
#include <vector>

#include "host/runtime/listed.h"
#include "scene/tilemap_layer.h"

namespace lvx {

// A map of tiles, drawn by six layers that lie below and above the game's own sprites.
// Until it is initialised it has no layers, and so is drawn nowhere.
class Tilemap : public TilemapPicture, public Listed<Tilemap> {
public:
    // Starts afresh, in a viewport or, for null, on the screen.
    void initialize(Viewport* viewport);
    void dispose();

    void set_viewport(Viewport* viewport);

    // They take effect at the next rebuild.
    void set_flags(const TableData& table);

    // Rebuilds when `dirty` is set or one of the tables was written to. Either may be null.
    void refresh(TableData* map, TableData* flash);

    bool disposed = false;
    bool dirty = false;

private:
    static void take_mark(TableData* table);

    void clear();
    void rebuild_tiles(const TableData& map);
    void rebuild_flash(const TableData* flash);

    std::vector<std::unique_ptr<TilemapLayer>> layers;
    TileFlags next_flags{};
    std::array<const void*, 2> built_from{};  // only compared: the tables may be gone
};

}  // namespace lvx
