#include "host/runtime/room_probe.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace lvx {
namespace {

constexpr std::size_t most_pieces = 256;

// What is reserved is given back, whichever way the probe ends.
class Reservations {
public:
    explicit Reservations(AddressSpace& space) : space(space) { held.reserve(16); }
    Reservations(const Reservations&) = delete;
    Reservations& operator=(const Reservations&) = delete;
    ~Reservations() {
        for (const std::uintptr_t start : held) space.release(start);
    }

    bool take(std::uint64_t bytes) {
        const std::uintptr_t start = space.reserve(bytes);
        if (start) held.push_back(start);
        return start != 0;
    }

    std::size_t size() const { return held.size(); }

private:
    AddressSpace& space;
    std::vector<std::uintptr_t> held;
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
