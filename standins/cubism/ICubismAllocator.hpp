/*
 * Supplies the framework's heap memory; `Allocated` uses the aligned pair for both getting a block
 * and giving it back.
 */
#pragma once

#include "Type/CubismBasicType.hpp"

namespace Live2D::Cubism::Framework {

class ICubismAllocator {
public:
    virtual ~ICubismAllocator() = default;
    virtual void* Allocate(csmSizeType size) = 0;
    virtual void Deallocate(void* memory) = 0;
    virtual void* AllocateAligned(csmSizeType size, csmUint32 alignment) = 0;
    virtual void DeallocateAligned(void* memory) = 0;
};

}  // namespace Live2D::Cubism::Framework
