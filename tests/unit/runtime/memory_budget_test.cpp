#include "host/runtime/memory_budget.h"

#include <doctest/doctest.h>

#include <vector>

using namespace lvx;

namespace {

constexpr std::uint64_t page = MemoryCharge::smallest;

}  // namespace

TEST_CASE("a budget hands out its room until it is gone, and gets back whatever is let go of") {
    MemoryBudget budget(10 * page);
    std::vector<MemoryCharge> charges;
    charges.push_back(budget.take(4 * page));
    charges.push_back(budget.take(1));  // costs a page all the same
    CHECK(budget.charged() == 5 * page);
    CHECK_FALSE(budget.take(6 * page));
    CHECK(budget.charged() == 5 * page);

    charges.push_back(budget.take(5 * page));
    CHECK((charges.back() && budget.charged() == 10 * page && !budget.fits(1)));

    MemoryCharge moved = std::move(charges.front());
    charges.front() = budget.take(page);  // the move kept the room taken
    CHECK_FALSE(charges.front());
    moved.reset();
    CHECK(budget.charged() == 6 * page);
    charges.clear();
    CHECK(budget.charged() == 0);
}

TEST_CASE("a budget within another is refused when either is full, and counts in both") {
    MemoryBudget outer(10 * page);
    MemoryBudget inner(6 * page, &outer);
    const MemoryCharge part = inner.take(4 * page);
    CHECK(outer.charged() == 4 * page);
    CHECK_FALSE(inner.take(3 * page));

    // What cannot be done without goes past the limit, and then nothing else fits until it is let go of.
    MemoryCharge screen = outer.force(7 * page);
    CHECK((screen && outer.charged() == 11 * page));
    CHECK_FALSE(inner.take(page));
    CHECK_FALSE(outer.take(page));
    screen.reset();
    CHECK(inner.take(2 * page));
    CHECK(outer.charged() == 4 * page);
}

TEST_CASE("a budget also asks the process, when it can") {
    MemoryBudget budget(100 * page);
    MemoryBudget::room_in_process = [](std::uint64_t bytes) { return bytes < 8 * page; };
    const MemoryCharge small = budget.take(4 * page);
    const MemoryCharge large = budget.take(8 * page);
    MemoryBudget::room_in_process = nullptr;
    CHECK((small && !large && budget.charged() == 4 * page));
}
