#include "host/runtime/address_space.h"

#include <windows.h>

#include <algorithm>

namespace lvx {
namespace {

constexpr std::uint64_t megabyte = 1 << 20;

// What the driver takes for itself within a frame: vertices, uploads and its copies of what changed.
constexpr std::uint64_t frame_reserve = 32 * megabyte;

// Beyond a frame's room, for the interpreter and for the driver's copies of what is taken. A large block has
// copies of its size, while a small one costs the driver little.
constexpr std::uint64_t small_request_reserve = 2 * frame_reserve;
constexpr std::uint64_t large_request_reserve = 3 * frame_reserve;
constexpr std::uint64_t large_request = megabyte / 4;

FreeAddressSpace walk_address_space() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const auto end = reinterpret_cast<std::uintptr_t>(system.lpMaximumApplicationAddress);
    FreeAddressSpace space;
    MEMORY_BASIC_INFORMATION region;
    for (auto at = reinterpret_cast<std::uintptr_t>(system.lpMinimumApplicationAddress);
         at < end && VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) == sizeof region;
         at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize) {
        if (region.State != MEM_FREE) continue;
        space.total += region.RegionSize;
        space.largest = std::max<std::uint64_t>(space.largest, region.RegionSize);
    }
    return space;
}

// The walk takes about a millisecond; small requests make do with the last one, less what they took.
FreeAddressSpace last;
ULONGLONG walked_at = 0;

}  // namespace

void forget_free_address_space() { walked_at = 0; }

FreeAddressSpace free_address_space(std::uint64_t request) {
    const ULONGLONG now = GetTickCount64();
    if (request >= large_request || now - walked_at >= 100 || walked_at == 0) {
        last = walk_address_space();
        walked_at = now;
    }
    FreeAddressSpace space = last;
    last.total -= std::min(last.total, request);
    return space;
}

bool address_space_left_for(std::uint64_t bytes) {
    const FreeAddressSpace space = free_address_space(bytes);
    const std::uint64_t reserve = bytes >= large_request ? large_request_reserve : small_request_reserve;
    return space.total >= bytes + reserve && space.largest >= bytes;
}

bool address_space_left_for_frame() { return free_address_space().total >= frame_reserve; }

}  // namespace lvx
