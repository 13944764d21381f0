#include "host/runtime/room_probe.h"

#include <algorithm>
#include <array>
#include <functional>

namespace lvx {
namespace {

constexpr std::size_t most_pieces = 256;

// What is reserved is given back, whichever way the probe ends. Frames probe too, so it takes nothing from
// the heap.
class Reservations {
public:
    explicit Reservations(AddressSpace& space) : space(space) {}
    Reservations(const Reservations&) = delete;
    Reservations& operator=(const Reservations&) = delete;
    ~Reservations() {
        for (std::size_t i = 0; i < count; ++i) space.release(held[i]);
    }

    bool full() const { return count == held.size(); }

    bool take(std::uint64_t bytes) {
        if (full()) return false;
        const std::uintptr_t start = space.reserve(bytes);
        if (start) held[count++] = start;
        return start != 0;
    }

    std::size_t size() const { return count; }

private:
    AddressSpace& space;
    std::array<std::uintptr_t, most_pieces + 5> held{};  // the pieces, and the blocks beside them
    std::size_t count = 0;
};

}  // namespace

bool has_room(AddressSpace& space, const RoomAsked& asked) {
    Reservations reservations(space);
    // The largest first, so that a smaller block does not take the only range that a larger one fits in.
    std::array<std::uint64_t, 5> blocks{asked.spare_block};
    std::ranges::copy(asked.blocks, blocks.begin() + 1);
    std::ranges::sort(blocks, std::greater{});
    for (const std::uint64_t block : blocks) {
        if (block && !reservations.take(block)) return false;
    }
    // The largest pieces first, halved where there is no range of the size: what is left over is as scattered
    // as the space is.
    std::uint64_t left = asked.spare;
    const std::uint64_t smallest = std::max<std::uint64_t>(asked.piece, 1);
    std::uint64_t piece = std::max(left, smallest);
    while (left > 0) {
        if (reservations.size() >= most_pieces) return false;
        const std::uint64_t size = std::min(piece, std::max(left, smallest));
        if (reservations.take(size)) {
            left -= std::min(left, size);
        } else if (size == smallest) {
            return false;
        } else {
            piece = std::max(size / 2, smallest);
        }
    }
    return true;
}

}  // namespace lvx
