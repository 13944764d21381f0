#include "host/runtime/memory_budget.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

namespace lvx {

bool MemoryBudget::fits(std::uint64_t bytes) const {
    bytes = std::max(bytes, MemoryCharge::smallest);
    return bytes <= limit - std::min(in_use, limit) && (!within || within->fits(bytes));
}

MemoryCharge MemoryBudget::take(std::uint64_t bytes) {
    if (!fits(bytes) || (room_in_process && !room_in_process(bytes))) return {};
    return force(bytes);
}

MemoryCharge MemoryBudget::force(std::uint64_t bytes) {
    bytes = std::max(bytes, MemoryCharge::smallest);
    add(bytes);
    return {*this, bytes};
}

void MemoryBudget::add(std::uint64_t bytes) {
    in_use += bytes;
    if (within) within->add(bytes);
}

void MemoryBudget::remove(std::uint64_t bytes) {
    in_use -= bytes;
    if (within) within->remove(bytes);
    ++releases;
}

void MemoryCharge::reset() {
    if (MemoryBudget* const old = std::exchange(budget, nullptr)) old->remove(std::exchange(bytes, 0));
}

void report_shortage(const char* message) {
    static std::vector<const char*>& told = *new std::vector<const char*>;
    if (std::ranges::find(told, message) != told.end()) return;
    told.push_back(message);
    std::puts(message);
    std::fflush(stdout);
}

MemoryCharge charge_or_throw(std::uint64_t bytes, MemoryBudget& budget) {
    MemoryCharge charge = budget.take(bytes);
    if (!charge) throw std::bad_alloc();
    return charge;
}

}  // namespace lvx
