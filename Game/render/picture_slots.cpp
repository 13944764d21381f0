/*
 * Gives each picture of a frame a slot and an area in it. After start_frame has emptied the slots,
 * place and pack are called picture by picture, and both claim their slot through slot_at. Slots
 * below `used` belong to this frame; a claim reaches at most the one at `used`, so none is
 * skipped.
 */
#include "render/picture_slots.h"

#include <algorithm>

namespace lvx {

void PictureSlots::start_frame(int target_width, int target_height) {
    for (Slot& slot : slots) {
        slot.packed = false;
        slot.areas.clear();
        slot.row_top = slot.row_left = slot.row_height = 0;
    }
    depth_users.clear();
    used = 0;
    width = target_width;
    height = target_height;
}

PictureSlots::Slot& PictureSlots::slot_at(std::size_t slot, bool packed) {
    // Growing can move the slots, so a reference from an earlier call is no longer good.
    if (slot >= slots.size()) slots.resize(slot + 1);
    // A slot that nothing took in this frame yet takes either kind.
    if (slot >= used) slots[slot].packed = packed;
    used = std::max(used, slot + 1);
    return slots[slot];
}

std::size_t PictureSlots::place(const Area& area, bool shared, bool uses_depth, int gap) {
    std::size_t slot = 0;
    if (uses_depth) {
        for (const Placed& earlier : depth_users) {
            // Strictly later, because a slot draws its own-target pictures before its shared ones:
            // meeting one in slot 2 means slot 3 at least.
            if (earlier.area.meets(area)) slot = std::max(slot, earlier.slot + 1);
        }
    }
    if (shared) {
        // Only the new area grows, so the gap counts once between two pictures.
        const Area reach = area.grown(gap);
        const auto clear_of = [&](const Area& other) { return !other.meets(reach); };
        while (slot < used && (slots[slot].packed || !std::ranges::all_of(slots[slot].areas, clear_of)))
            ++slot;
        slot_at(slot, false).areas.push_back(area);
    } else {
        slot_at(slot, false);  // its own target is drawn between the shared ones, whatever they hold
    }
    if (uses_depth) depth_users.push_back({area, slot});
    return slot;
}

std::optional<Area> PictureSlots::spot_in(const Slot& slot, std::int64_t wide, std::int64_t high,
                                          int gap) const {
    std::int64_t left = slot.row_left;
    std::int64_t top = slot.row_top;
    // With width 640, row_left 600 and a picture 100 wide, this starts a new row.
    if (left + wide > width) {
        left = 0;
        top += slot.row_height + gap;
    }
    if (left + wide > width || top + high > height) return std::nullopt;
    return Area{left, top, left + wide, top + high};
}

PictureSlots::Spot PictureSlots::pack(const Area& area, int gap) {
    // Cut to the target's size, so that an empty slot has room for it and the last spot_in below
    // gives a spot.
    const std::int64_t wide = std::min(area.width(), width);
    const std::int64_t high = std::min(area.height(), height);
    std::size_t index = 0;
    std::optional<Area> spot;
    for (; index < used; ++index) {
        if (slots[index].packed && (spot = spot_in(slots[index], wide, high, gap))) break;
    }
    Slot& slot = slot_at(index, true);
    if (!spot) spot = spot_in(slot, wide, high, gap);
    if (spot->top != slot.row_top) {
        slot.row_top = spot->top;
        slot.row_height = 0;
    }
    slot.row_left = spot->right + gap;
    slot.row_height = std::max(slot.row_height, high);
    return {index, *spot};
}

}  // namespace lvx
