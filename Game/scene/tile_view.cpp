#include "scene/tile_view.h"

#include <algorithm>
#include <cmath>

namespace lvx {

// The view begins one cell early, since a counter hangs into the next.
ViewAxis::ViewAxis(int origin, float zoom, int screen_size) {
    const int into_cell = origin & (tile_size - 1);
    first_cell = (origin - into_cell) / tile_size - 1;
    first_place = -into_cell - tile_size;
    if (zoom >= least_zoom) {
        end = static_cast<int>(std::min<float>(std::ceil(screen_size / zoom), most_cells * tile_size));
    }
}

}  // namespace lvx
