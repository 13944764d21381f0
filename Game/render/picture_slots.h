#pragma once

#include <cstddef>
#include <vector>

#include "bitmap/pixels.h"

namespace lvx {

// In which order, and into which targets, the viewports' pictures of a frame are drawn, so that few targets
// and few changes of target do. The frame draws slot after slot. Each slot has one shared target: a picture
// drawn into it reaches only as far as its own area, clears that area first, and is read back only there, so
// the pictures of one slot must not meet. A picture with a target of its own is drawn within its slot too.
//
// Pictures that test and write depth share the one depth buffer, so where two of them meet the earlier one
// keeps its place before the later; any others may be drawn in any order.
class PictureSlots {
public:
    // Forgets the last frame's pictures; the slots' lists keep their room.
    void start_frame();

    // The slot for the next picture in drawing order, which covers `area`. A shared picture takes the first
    // slot that its depth allows where no shared picture comes within `gap` pixels of it.
    std::size_t place(const Area& area, bool shared, bool uses_depth, int gap);

    // The slots that this frame's pictures take.
    std::size_t count() const { return used; }

private:
    struct Placed {
        Area area;
        std::size_t slot;
    };

    std::vector<std::vector<Area>> shared_areas;  // for each slot
    std::vector<Placed> depth_users;
    std::size_t used = 0;
};

}  // namespace lvx
