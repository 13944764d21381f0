#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "bitmap/pixels.h"

namespace lvx {

// In which order, and into which targets, the viewports' pictures of a frame are drawn, so that few targets
// and few changes of target do. The frame draws slot after slot. Each slot has one shared target: a picture
// drawn into it reaches only as far as its own spot, clears that spot first, and is read back only there, so
// the spots of one slot must not meet. A picture with a target of its own is drawn within its slot too.
//
// A slot either holds its pictures where they are on the screen, or packs them in rows, each wherever there
// is room: that one takes only pictures that look the same wherever they are drawn.
//
// Pictures that test and write depth share the one depth buffer, so where two of them meet the earlier one
// keeps its place before the later; any others may be drawn in any order.
class PictureSlots {
public:
    struct Spot {
        std::size_t slot;
        Area area;  // in the slot's target
    };

    // Forgets the last frame's pictures; the slots' lists keep their room. The targets have the given size.
    void start_frame(int width, int height);

    // The slot for the next picture in drawing order, which covers `area`. A shared picture takes the first
    // slot that its depth allows where no shared picture comes within `gap` pixels of it.
    std::size_t place(const Area& area, bool shared, bool uses_depth, int gap);

    // A spot for a shared picture the size of `area` that uses no depth, in the first packed slot with room
    // for it, `gap` pixels from the others.
    Spot pack(const Area& area, int gap);

    // The slots that this frame's pictures take.
    std::size_t count() const { return used; }

private:
    struct Placed {
        Area area;
        std::size_t slot;
    };

    // Pictures where they are, or rows of packed ones: the lowest row so far, and the room left in it.
    struct Slot {
        bool packed = false;
        std::vector<Area> areas;
        std::int64_t row_top = 0;
        std::int64_t row_left = 0;
        std::int64_t row_height = 0;
    };

    Slot& slot_at(std::size_t slot, bool packed);
    // Where a picture of that size goes in a packed slot: on its row, or on a new one below; none without
    // room.
    std::optional<Area> spot_in(const Slot& slot, std::int64_t wide, std::int64_t high, int gap) const;

    std::vector<Slot> slots;
    std::vector<Placed> depth_users;
    std::size_t used = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

}  // namespace lvx
