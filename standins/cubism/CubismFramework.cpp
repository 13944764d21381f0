/*
 * Holds the framework's state for the whole process: the allocator, the options and the one id
 * manager. StartUp has to come first, as Initialize does nothing without an allocator and
 * `Allocated` takes its memory from there.
 */
#include "CubismFramework.hpp"

#include <new>

#include "Id/CubismIdManager.hpp"
#include "Utils/CubismDebug.hpp"

namespace Live2D::Cubism::Framework {
namespace {

ICubismAllocator* given_allocator = nullptr;
const CubismFramework::Option* given_option = nullptr;
CubismIdManager* id_manager = nullptr;

}  // namespace

bool CubismFramework::StartUp(ICubismAllocator* allocator, const Option* option) {
    if (given_allocator) {
        Utils::CubismDebug::Print(Option::LogLevel_Info, "[CSM][I]the framework was started before");
    } else {
        given_allocator = allocator;
        given_option = option;
    }
    // Also true for a repeated call, whose arguments are ignored. A null allocator gives false,
    // and a later call can still supply one.
    return given_allocator != nullptr;
}

void CubismFramework::Initialize() {
    if (id_manager) {
        Utils::CubismDebug::Print(Option::LogLevel_Info, "[CSM][I]the framework was initialised before");
    } else if (given_allocator) {
        id_manager = new CubismIdManager;
    }
}

CubismIdManager* CubismFramework::GetIdManager() { return id_manager; }

const CubismFramework::Option* CubismFramework::option() { return given_option; }

void* Allocated::operator new(std::size_t size) {
    void* const memory = given_allocator->AllocateAligned(size, alignof(std::max_align_t));
    // This form of operator new must not return null, so an allocator's failure becomes an
    // exception.
    if (!memory) throw std::bad_alloc();
    return memory;
}

void Allocated::operator delete(void* memory) { given_allocator->DeallocateAligned(memory); }

}  // namespace Live2D::Cubism::Framework
