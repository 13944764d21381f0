#include "host/runtime/address_space.h"

#include <windows.h>

#include <algorithm>

namespace lvx {
namespace {

class ProcessAddressSpace final : public AddressSpace {
public:
    std::uintptr_t reserve(std::uint64_t bytes) override {
        if (bytes > SIZE_MAX) return 0;
        return reinterpret_cast<std::uintptr_t>(
            VirtualAlloc(nullptr, SIZE_T(bytes), MEM_RESERVE, PAGE_NOACCESS));
    }

    void release(std::uintptr_t start) override {
        VirtualFree(reinterpret_cast<void*>(start), 0, MEM_RELEASE);
    }
};

// A request below this, with no block of its own above it, is small.
constexpr std::uint64_t small_request = megabyte / 4;

// Found for small requests beside what they asked for, and drawn on by those that follow.
constexpr std::uint64_t credit_found = 16 * megabyte;
std::uint64_t credit = 0;
std::uint64_t spare_found = 0;  // beside the credit
std::uint64_t spare_block_found = 0;
ULONGLONG credit_found_at = 0;

bool is_small(const RoomAsked& asked) {
    return std::ranges::all_of(asked.blocks, [](std::uint64_t block) { return block < small_request; });
}

bool probe(const RoomAsked& asked) {
    static ProcessAddressSpace space;
    return has_room(space, asked);
}

}  // namespace

void forget_room() { credit = 0; }

bool process_has_room(const RoomAsked& asked) {
    if (!is_small(asked)) return probe(asked);
    // What the spare has grown by since, as what was taken is counted there too until the device catches up.
    const std::uint64_t grown = asked.spare - std::min(asked.spare, spare_found);
    const std::uint64_t needed = asked.taken() + grown;
    if (credit >= needed && asked.spare_block <= spare_block_found &&
        GetTickCount64() - credit_found_at < 100) {
        credit -= needed;
        spare_found = std::max(spare_found, asked.spare);
        return true;
    }
    RoomAsked with_credit = asked;
    with_credit.spare += credit_found;
    credit = 0;
    if (probe(with_credit)) {
        credit = credit_found;
        spare_found = asked.spare;
        spare_block_found = asked.spare_block;
        credit_found_at = GetTickCount64();
        return true;
    }
    return probe(asked);
}

}  // namespace lvx
