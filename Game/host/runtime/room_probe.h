// Whether the process can still have some blocks of memory, found out by reserving them and letting go again.
// The system's own counts of free space can be wrong: it is the reservation that a later allocation will
// need.
#pragma once

#include <array>
#include <cstdint>

namespace lvx {

inline constexpr std::uint64_t megabyte = std::uint64_t{1} << 20;

// Address space that can be reserved and given back.
class AddressSpace {
public:
    virtual ~AddressSpace() = default;

    // Zero when there is no free range of that size.
    virtual std::uintptr_t reserve(std::uint64_t bytes) = 0;
    virtual void release(std::uintptr_t start) = 0;
};

struct RoomAsked {
    // What is to be taken, each in one piece; zeros are left out.
    std::array<std::uint64_t, 4> blocks{};

    // What is to be left free beside them: one block in one piece, and spare room in pieces of `piece` or
    // more, for what the driver and the interpreter take in allocations of their own.
    std::uint64_t spare_block = 0;
    std::uint64_t spare = 0;
    std::uint64_t piece = megabyte;

    std::uint64_t taken() const { return blocks[0] + blocks[1] + blocks[2] + blocks[3]; }
};

// Holds nothing afterwards. Gives up on spare room that lies scattered in more than a few hundred pieces.
bool has_room(AddressSpace& space, const RoomAsked& asked);

}  // namespace lvx
