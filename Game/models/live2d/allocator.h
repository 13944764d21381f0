#pragma once

#include <CubismFramework.hpp>
#include <ICubismAllocator.hpp>

namespace lvx {

// Where the Live2D framework gets its memory.
class LAppAllocator final : public Csm::ICubismAllocator {
public:
    void* Allocate(Csm::csmSizeType size) override;
    void Deallocate(void* memory) override;
    void* AllocateAligned(Csm::csmSizeType size, Csm::csmUint32 alignment) override;
    void DeallocateAligned(void* memory) override;
};

}  // namespace lvx
