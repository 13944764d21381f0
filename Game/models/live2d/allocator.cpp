/*
 * Gives the framework memory from the C heap; an aligned block stores its raw pointer so that
 * freeing can find it.
 */
#include "models/live2d/allocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace lvx {

void* LAppAllocator::Allocate(Csm::csmSizeType size) { return std::malloc(size); }

void LAppAllocator::Deallocate(void* memory) { std::free(memory); }

// The word just before an aligned block says where its allocation begins.
void* LAppAllocator::AllocateAligned(Csm::csmSizeType size, Csm::csmUint32 alignment) {
    const std::size_t padded = size + alignment - 1 + sizeof(void*);
    // A sum that wraps round comes out below `size`, and counts as a failed allocation.
    void* const raw = padded < size ? nullptr : Allocate(padded);
    if (!raw) return nullptr;

    char* block = static_cast<char*>(raw) + sizeof raw;
    // With alignment 16, a block at 0x100C moves up by 4 to 0x1010; the outer remainder keeps an
    // aligned one in place.
    block += (alignment - reinterpret_cast<std::uintptr_t>(block) % alignment) % alignment;
    std::memcpy(block - sizeof raw, &raw, sizeof raw);
    return block;
}

void LAppAllocator::DeallocateAligned(void* memory) {
    void* raw;
    std::memcpy(&raw, static_cast<char*>(memory) - sizeof raw, sizeof raw);
    Deallocate(raw);
}

}  // namespace lvx
