#include "render/picture_slots.h"

#include <algorithm>

namespace lvx {

void PictureSlots::start_frame() {
    for (std::vector<Area>& areas : shared_areas) areas.clear();
    depth_users.clear();
    used = 0;
}

std::size_t PictureSlots::place(const Area& area, bool shared, bool uses_depth, int gap) {
    std::size_t slot = 0;
    if (uses_depth) {
        for (const Placed& earlier : depth_users) {
            if (earlier.area.meets(area)) slot = std::max(slot, earlier.slot + 1);
        }
    }
    if (shared) {
        const Area reach = area.grown(gap);
        const auto clear_of = [&](const Area& other) { return !other.meets(reach); };
        while (slot < shared_areas.size() && !std::ranges::all_of(shared_areas[slot], clear_of)) ++slot;
        if (slot >= shared_areas.size()) shared_areas.resize(slot + 1);
        shared_areas[slot].push_back(area);
    }
    if (uses_depth) depth_users.push_back({area, slot});
    used = std::max(used, slot + 1);
    return slot;
}

}  // namespace lvx
