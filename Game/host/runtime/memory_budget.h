// Room for the pictures, meshes and targets that a game holds at once.
#pragma once

#include <cstdint>
#include <utility>

#include "host/runtime/room_probe.h"

namespace lvx {

class MemoryCharge;

// What the driver may take for itself within a frame: vertices, uploads, its copies of what changed, and, the
// first time that something new is drawn, stacks for its threads and room for its code, which need a block of
// their own. Without it, a frame is left out.
inline constexpr std::uint64_t frame_block = 8 * megabyte;
inline constexpr RoomAsked frame_room{.spare_block = frame_block, .spare = 56 * megabyte};

// A device's first frame takes more: the buffer that the driver streams vertices through, in one block.
// Without the room for it the driver fails inside that frame, where nothing can be caught.
inline constexpr std::uint64_t stream_block = 64 * megabyte;
inline constexpr RoomAsked first_frame_room{
    .blocks = {stream_block}, .spare_block = frame_block, .spare = frame_room.spare};

// Beside every request and the block of a frame, the process keeps room for two frames that draw something
// new, as the first frame and the first mesh do, and some for the interpreter.
inline constexpr std::uint64_t request_reserve = 2 * (frame_block + frame_room.spare) + 32 * megabyte;

// The driver keeps copies of its own beside textures and buffers, in the same 32-bit process, and when that
// runs out it fails deep inside a later frame, where nothing can be caught. So room for each large block of
// picture data, and for the copies that the driver will make of it, is asked of the process first: a request
// that does not fit fails at the call that made it, while the process still has the room to go on. The
// charges count what is held.
class MemoryBudget {
public:
    MemoryBudget() = default;
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Empty when the process has no room for the block and `copies` more of its size, each in one piece,
    // beside the reserve, the copies that are due and `keep_free`.
    MemoryCharge take(std::uint64_t bytes, int copies = 0, std::uint64_t keep_free = 0);

    // For what the game cannot do without, or what was made already: charged whether it fits or not.
    MemoryCharge force(std::uint64_t bytes);

    std::uint64_t charged() const { return in_use; }

    // Whether the process has the room asked for; none is asked when it is null.
    static inline bool (*room_in_process)(const RoomAsked& asked) = nullptr;
    static bool has_room(const RoomAsked& asked) { return !room_in_process || room_in_process(asked); }

    // Under a shortage, lets go of what can be made again when it is needed; whether there was anything.
    static inline bool (*give_back)() = nullptr;

    // Counts every charge let go of, in any budget.
    static inline std::uint64_t releases = 0;

    // Charged since the device last caught up with its work. The driver takes the memory behind a new texture
    // or target on a thread of its own, and later, so the process does not show it yet.
    static inline std::uint64_t unsettled = 0;

private:
    friend class MemoryCharge;

    void remove(std::uint64_t bytes);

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
    std::uint64_t size() const { return bytes; }
    void reset();

private:
    friend class MemoryBudget;

    MemoryCharge(MemoryBudget& budget, std::uint64_t bytes) : budget(&budget), bytes(bytes) {}

    MemoryBudget* budget = nullptr;
    std::uint64_t bytes = 0;
};

// Everything the device holds for the game, with the heap blocks behind meshes.
inline MemoryBudget picture_memory;

// The copies that the driver will make of pictures when they are first drawn. Their room was found when the
// pictures were made, and every later request leaves it free.
inline MemoryBudget copies_due;

// Whether the driver can make its copy of a block of that size now, within a frame.
bool room_for_copy(std::uint64_t bytes);

// Says on the console, once in the run for each message, that something is drawn without a part of it.
void report_shortage(const char* message);

// Throws std::bad_alloc, which scripts see as "failed to allocate memory", when it does not fit.
MemoryCharge charge_or_throw(std::uint64_t bytes, int copies = 0);

}  // namespace lvx
