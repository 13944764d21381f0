#pragma once

#include "ICubismAllocator.hpp"

namespace Live2D::Cubism::Framework {

class CubismIdManager;

class CubismFramework {
public:
    struct Option {
        enum LogLevel { LogLevel_Verbose, LogLevel_Debug, LogLevel_Info, LogLevel_Warning, LogLevel_Error };

        void (*LogFunction)(const char* message);
        LogLevel LoggingLevel;
    };

    // Only the first call of each counts. Both pointers are kept for the rest of the process.
    static bool StartUp(ICubismAllocator* allocator, const Option* option = nullptr);
    static void Initialize();

    // Null before `Initialize`.
    static CubismIdManager* GetIdManager();

    static const Option* option();
};

// The base of what the layer makes on the heap: its memory comes from the allocator given to `StartUp`.
struct Allocated {
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
};

}  // namespace Live2D::Cubism::Framework
