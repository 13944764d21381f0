/*
 * Searches the import directory of a module already in memory for a function's name, and gives the
 * slot that holds its address.
 */
#include "runtime/intercept.h"

#include <cstring>

namespace bench {

void** find_import(const wchar_t* module, const char* name) {
    char* const base = reinterpret_cast<char*>(GetModuleHandleW(module));
    const auto* const headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name;
         ++library) {
        // Two tables run side by side: one keeps the names, the other the addresses. `slot` must
        // advance with `entry` even past imports by ordinal, which have no name.
        auto* slot = reinterpret_cast<void**>(base + library->FirstThunk);
        for (auto* entry = reinterpret_cast<DWORD*>(base + library->OriginalFirstThunk); *entry;
             ++entry, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(*entry)) continue;
            if (std::strcmp(base + *entry + offsetof(IMAGE_IMPORT_BY_NAME, Name), name) == 0) return slot;
        }
    }
    return nullptr;
}

}  // namespace bench
