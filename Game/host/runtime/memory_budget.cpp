#include "host/runtime/memory_budget.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

namespace lvx {

MemoryCharge MemoryBudget::take(std::uint64_t bytes, int copies, std::uint64_t keep_free) {
    bytes = std::max(bytes, MemoryCharge::smallest);
    RoomAsked asked = frame_room;
    std::fill_n(asked.blocks.begin(), std::clamp(copies + 1, 1, int(asked.blocks.size())), bytes);
    asked.spare = request_reserve + copies_due.charged() + keep_free;
    if (!has_room(asked)) return {};
    return force(bytes);
}

MemoryCharge MemoryBudget::force(std::uint64_t bytes) {
    bytes = std::max(bytes, MemoryCharge::smallest);
    in_use += bytes;
    unsettled += bytes;
    return {*this, bytes};
}

void MemoryBudget::remove(std::uint64_t bytes) {
    in_use -= bytes;
    ++releases;
}

void MemoryCharge::reset() {
    if (MemoryBudget* const old = std::exchange(budget, nullptr)) old->remove(std::exchange(bytes, 0));
}

bool room_for_copy(std::uint64_t bytes) {
    RoomAsked asked = frame_room;
    asked.blocks[0] = bytes;
    return MemoryBudget::has_room(asked);
}

void report_shortage(const char* message) {
    static std::vector<const char*>& told = *new std::vector<const char*>;
    if (std::ranges::find(told, message) != told.end()) return;
    told.push_back(message);
    std::puts(message);
    std::fflush(stdout);
}

MemoryCharge charge_or_throw(std::uint64_t bytes, int copies) {
    MemoryCharge charge = picture_memory.take(bytes, copies);
    if (!charge) throw std::bad_alloc();
    return charge;
}

}  // namespace lvx
