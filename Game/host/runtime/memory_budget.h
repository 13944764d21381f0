// Room for the pictures, meshes and targets that a game holds at once.
#pragma once

#include <cstdint>
#include <utility>

namespace lvx {

class MemoryCharge;

// The driver keeps copies of its own beside every texture and buffer, in the same 32-bit process, and when
// that runs out it fails deep inside a later frame, where nothing can be caught. So each large block of
// picture data is charged to a budget first: a request that does not fit fails at the call that made it,
// while the process still has the room to go on.
class MemoryBudget {
public:
    constexpr explicit MemoryBudget(std::uint64_t limit, MemoryBudget* within = nullptr)
        : limit(limit), within(within) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Empty when the bytes do not fit beside what is charged already, here or in the budget it lies within.
    MemoryCharge take(std::uint64_t bytes);

    // For what the game cannot do without, such as the screen itself: charged whether it fits or not.
    MemoryCharge force(std::uint64_t bytes);

    bool fits(std::uint64_t bytes) const;
    std::uint64_t charged() const { return in_use; }

    // Whether the process has room for the bytes, whatever the budgets say; none is asked when it is null.
    static inline bool (*room_in_process)(std::uint64_t bytes) = nullptr;

    // Counts every charge let go of, in any budget.
    static inline std::uint64_t releases = 0;

    const std::uint64_t limit;

private:
    friend class MemoryCharge;

    void add(std::uint64_t bytes);
    void remove(std::uint64_t bytes);

    MemoryBudget* const within;
    std::uint64_t in_use = 0;
};

// Bytes held against a budget until it is destroyed or reset. Even a tiny object costs the driver some.
class MemoryCharge {
public:
    static constexpr std::uint64_t smallest = 4096;

    MemoryCharge() = default;
    MemoryCharge(MemoryCharge&& other) noexcept
        : budget(std::exchange(other.budget, nullptr)), bytes(std::exchange(other.bytes, 0)) {}
    MemoryCharge& operator=(MemoryCharge other) noexcept {
        std::swap(budget, other.budget);
        std::swap(bytes, other.bytes);
        return *this;
    }
    ~MemoryCharge() { reset(); }

    explicit operator bool() const { return budget != nullptr; }
    void reset();

private:
    friend class MemoryBudget;

    MemoryCharge(MemoryBudget& budget, std::uint64_t bytes) : budget(&budget), bytes(bytes) {}

    MemoryBudget* budget = nullptr;
    std::uint64_t bytes = 0;
};

// Everything the device holds for the game, with the heap blocks behind meshes. A quarter of the 2 GB that a
// 32-bit program has: the driver keeps a copy or two of each, and needs whole blocks of free space for them,
// and the interpreter needs room too.
inline MemoryBudget picture_memory(std::uint64_t{512} << 20);

// Viewports' targets, within the above: the pictures still have room when a game makes thousands of them.
inline MemoryBudget viewport_memory(picture_memory.limit / 2, &picture_memory);

// Says on the console, once in the run for each message, that something is drawn without a part of it.
void report_shortage(const char* message);

// Throws std::bad_alloc, which scripts see as "failed to allocate memory", when it does not fit.
MemoryCharge charge_or_throw(std::uint64_t bytes, MemoryBudget& budget = picture_memory);

}  // namespace lvx
