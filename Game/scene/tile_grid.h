#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/runtime/table_data.h"

namespace lvx {

// A copy of one plane of a Table, which stays as it is whatever a script does to the table.
struct TileGrid {
    // Keeps its memory, which a game that changes a cell in every frame would only ask for again.
    void clear() { cells.clear(); }

    // Fills an empty grid. It stays empty when the table has no such plane, or nothing but zeros in it.
    void copy(const TableData& table, int plane) {
        const std::int16_t* const first = table.cell(0, 0, plane);
        if (!first) return;
        const std::int16_t* const last = first + table.xsize * table.ysize;
        if (std::all_of(first, last, [](std::int16_t cell) { return cell == 0; })) return;
        cells.assign(first, last);
        grid_width = table.xsize;
        grid_height = table.ysize;
    }

    bool empty() const { return cells.empty(); }

    // The size counts only while there are cells.
    int grid_width = 0;
    int grid_height = 0;
    std::vector<std::uint16_t> cells;
};

}  // namespace lvx
