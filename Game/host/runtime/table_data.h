#pragma once

#include <cstdint>
#include <cstdlib>

namespace lvx {

// The runtime's record of a script Table. A script can resize it at any time, so keep no pointer into it.
struct TableData {
    int dimensions() const { return std::abs(marked_dimensions); }

    // `Table#[]=` sets the mark; a tile map takes it off when it has seen the change.
    bool modified() const { return marked_dimensions < 0; }
    void set_modified(bool modified) { marked_dimensions = modified ? -dimensions() : dimensions(); }

    // Null outside the table.
    std::int16_t* cell(int x, int y = 0, int z = 0) const {
        const bool inside = x >= 0 && x < xsize && y >= 0 && y < ysize && z >= 0 && z < zsize;
        return inside ? cells + x + xsize * (y + ysize * z) : nullptr;
    }

    std::uint32_t reserved[2];
    int marked_dimensions;  // 1 to 3, negated while modified
    int xsize;
    int ysize;
    int zsize;
    std::uint32_t reserved_too;
    std::int16_t* cells;
};

}  // namespace lvx
