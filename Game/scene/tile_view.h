// Which cells of a map are on the screen, and where. Places are in map pixels from the view's corner.
#pragma once

#include "scene/tile_quads.h"

namespace lvx {

// The view along one axis.
class ViewAxis {
public:
    // A tiny zoom asks for cells without end. Below the least, nothing is in view; above it, the view ends
    // after more cells than the largest map has.
    static constexpr float least_zoom = 1.0f / 64;
    static constexpr int most_cells = 512;

    ViewAxis(int origin, float zoom, int screen_size);

    bool shows(int place, int size) const { return place + size >= 0 && place < end; }

    // Calls `visit(index, place)` for each cell in view of a map that repeats every `map_size` cells.
    template <class Visit>
    void each_cell(int map_size, Visit visit) const {
        if (map_size <= 0 || end == 0) return;
        int index = first_cell % map_size;
        if (index < 0) index += map_size;
        for (int place = first_place; place < end; place += tile_size) {
            visit(index, place);
            if (++index == map_size) index = 0;
        }
    }

private:
    int first_cell;
    int first_place;
    int end = 0;
};

struct TileView {
    // Calls `visit(index, x, y)` once for each place in view, row after row.
    template <class Visit>
    void each_cell(int grid_width, int grid_height, Visit visit) const {
        down.each_cell(grid_height, [&](int row, int y) {
            across.each_cell(grid_width, [&](int column, int x) { visit(row * grid_width + column, x, y); });
        });
    }

    ViewAxis across;
    ViewAxis down;
};

}  // namespace lvx
