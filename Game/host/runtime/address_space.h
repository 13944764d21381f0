// What is left of the process's own address space, which is all that a 32-bit program has.
#pragma once

#include <cstdint>

namespace lvx {

struct FreeAddressSpace {
    std::uint64_t total = 0;
    std::uint64_t largest = 0;  // in one piece
};

// Looked up afresh for a large request, and at most ten times a second otherwise.
FreeAddressSpace free_address_space(std::uint64_t request = 0);
void forget_free_address_space();  // so that the next request looks afresh

// Whether a block of `bytes` would still leave the driver room for the work of a frame.
bool address_space_left_for(std::uint64_t bytes);

// Whether a frame can be drawn now; the driver fails beyond repair when it runs out in the middle.
bool address_space_left_for_frame();

}  // namespace lvx
