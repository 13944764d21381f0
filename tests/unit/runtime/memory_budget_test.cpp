/*
 * Checks the probe for free address space and the accounts of memory kept on top of it.
 * FakeAddressSpace stands in for the process, so has_room() can be tried on exact layouts of free
 * ranges and must return all it reserved. MemoryBudget hands out MemoryCharge objects that give
 * their bytes back when reset or destroyed. Its room_in_process hook and the unsettled count are
 * static, so the last test sets them up itself.
 */
#include "host/runtime/memory_budget.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace lvx;

namespace {

constexpr std::uint64_t page = MemoryCharge::smallest;

// Free ranges, in megabytes, handed out first-fit.
class FakeAddressSpace final : public AddressSpace {
public:
    explicit FakeAddressSpace(std::vector<std::uint64_t> free_megabytes) {
        // Starting at 1 keeps address 0 out of use, since reserve() returns 0 for failure. The
        // extra megabyte after each range keeps neighbours apart.
        std::uint64_t at = 1;
        for (const std::uint64_t size : free_megabytes) {
            free[at * megabyte] = size * megabyte;
            at += size + 1;
        }
    }

    std::uintptr_t reserve(std::uint64_t bytes) override {
        ++calls;
        for (auto& [start, size] : free) {
            if (size < bytes) continue;
            // Taken from the end of the range, so its start, the key in the map, stays valid and
            // only the size shrinks.
            const std::uintptr_t taken = start + size - bytes;
            size -= bytes;
            held[taken] = bytes;
            return taken;
        }
        return 0;
    }

    // Throws through at() if the start is not held, so releasing a block twice fails the test.
    void release(std::uintptr_t start) override {
        // Given back as a range of its own, which is all that the probe needs.
        free[start] = held.at(start);
        held.erase(start);
    }

    std::map<std::uintptr_t, std::uint64_t> free;
    std::map<std::uintptr_t, std::uint64_t> held;
    int calls = 0;
};

}  // namespace

TEST_CASE("room is had when every block finds a range of its own, and the spare fits in pieces") {
    constexpr std::uint64_t mb = megabyte;
    struct Case {
        std::vector<std::uint64_t> free;
        RoomAsked asked;
        bool room;
    };
    // The members are the blocks to take, a block to keep free, the spare total and the smallest
    // piece that counts. For ranges of 20 and 10 the order matters: if the block of 10 were
    // reserved first, first-fit would put it in the range of 20 and leave nowhere for the 20.
    const Case cases[] = {
        {{100}, {{40 * mb, 40 * mb}, 0, 20 * mb}, true},
        {{100}, {{40 * mb, 40 * mb}, 0, 21 * mb}, false},
        {{60, 50}, {{50 * mb, 50 * mb}}, true},
        {{60, 50}, {{55 * mb, 55 * mb}}, false},  // as much free in all, but not in one piece
        {{8, 8, 8, 8}, {{}, 0, 32 * mb}, true},   // spare in pieces
        {{8, 8, 8, 8}, {{}, 0, 33 * mb}, false},
        {{1, 1, 1}, {{}, 0, 2 * mb + 1}, true},
        {{8, 8, 8, 8}, {{}, 0, 16 * mb, 16 * mb}, false},  // no piece as large as asked
        {{20, 16}, {{}, 0, 32 * mb, 16 * mb}, true},
        {{20, 10}, {{10 * mb}, 20 * mb}, true},  // a block to keep free, beside the one taken
        {{15, 15}, {{10 * mb}, 20 * mb}, false},
        {{}, {{page}}, false},
        {{}, {}, true},
    };
    for (const Case& each : cases) {
        FakeAddressSpace space(each.free);
        CHECK(has_room(space, each.asked) == each.room);
        CHECK(space.held.empty());  // everything was given back
    }
}

TEST_CASE("spare room scattered in tiny pieces counts as none, and the probe stops looking") {
    FakeAddressSpace scattered(std::vector<std::uint64_t>(400, 1));
    CHECK_FALSE(has_room(scattered, {{}, 0, 300 * megabyte}));
    // No range gives more than 1 MB, so gathering 300 MB would need at least 300 calls. Fewer show
    // that the probe gave up, although 400 MB were free in all.
    CHECK(scattered.calls < 300);
    CHECK(scattered.held.empty());
    FakeAddressSpace fine(std::vector<std::uint64_t>(400, 1));
    CHECK(has_room(fine, {{}, 0, 200 * megabyte}));
}

TEST_CASE("a budget counts what it holds, and gets back whatever is let go of") {
    MemoryBudget budget;
    std::vector<MemoryCharge> charges;
    charges.push_back(budget.take(4 * page));
    charges.push_back(budget.take(1));  // costs a page all the same
    CHECK(budget.charged() == 5 * page);
    MemoryCharge moved = std::move(charges.front());
    CHECK(budget.charged() == 5 * page);  // the move kept the room taken
    moved.reset();
    CHECK(budget.charged() == page);
    // The vector still contains the charge that was moved from, which must not give its room back
    // a second time.
    charges.clear();
    CHECK(budget.charged() == 0);
}

TEST_CASE("a budget asks the process for the block, its copies, the reserve and the copies that are due") {
    std::vector<RoomAsked> asked;
    // The hook's lambda captures nothing, so it reaches the local vector through this static
    // pointer.
    static std::vector<RoomAsked>* seen;
    seen = &asked;
    MemoryBudget::room_in_process = [](const RoomAsked& room) {
        seen->push_back(room);
        return room.taken() + room.spare_block + room.spare < 250 * megabyte;
    };
    MemoryBudget budget;
    // Shared by all budgets, so it is cleared of what earlier tests left.
    MemoryBudget::unsettled = 0;
    const MemoryCharge small = budget.take(4 * page);
    // One copy besides the block itself, which is why two blocks of 10 MB are asked for below.
    const MemoryCharge pictured = budget.take(10 * megabyte, 1);
    const MemoryCharge due = copies_due.force(40 * megabyte);
    const MemoryCharge refused = budget.take(40 * megabyte, 1);
    MemoryCharge forced = budget.force(100 * megabyte);
    // Cleared before the checks, as a failed REQUIRE leaves the test and the hook would then point
    // to a vector that is gone.
    MemoryBudget::room_in_process = nullptr;

    CHECK((small && pictured && !refused && forced));
    // The refused 40 MB are not charged, while the forced 100 MB are.
    CHECK(budget.charged() == 4 * page + 10 * megabyte + 100 * megabyte);
    CHECK(MemoryBudget::unsettled == budget.charged() + 40 * megabyte);  // until the device catches up
    // Just the three take() calls ask for room; neither force() does.
    REQUIRE(asked.size() == 3);
    CHECK(asked[0].blocks == std::array<std::uint64_t, 4>{4 * page});
    CHECK(asked[1].blocks == std::array<std::uint64_t, 4>{10 * megabyte, 10 * megabyte});
    CHECK(asked[1].spare_block == frame_block);
    CHECK(asked[1].spare == request_reserve);
    // The 40 MB forced into copies_due are added to the reserve of the next request.
    CHECK(asked[2].spare == request_reserve + 40 * megabyte);
}
