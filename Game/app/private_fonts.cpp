/*
 * Walks the folder "Fonts" under the current directory and hands each file to the system call that
 * adds or removes a font.
 */
#include "app/private_fonts.h"

#include <string>

#include "host/runtime/device_name.h"
#include "host/runtime/owners.h"

namespace lvx {
namespace {

template <class Action>
void for_each_font_file(Action action) {
    WIN32_FIND_DATAW entry;
    const Owned<HANDLE, FindClose> search(null_if_invalid(FindFirstFileW(L"Fonts/*.*", &entry)));
    // Without the folder there is nothing to do, and that is no error.
    if (!search) return;
    do {
        // A font file named like a device would have the device opened.
        if (entry.dwFileAttributes != FILE_ATTRIBUTE_DIRECTORY && !is_device_name(entry.cFileName)) {
            // Windows removes a font only if path and flag match those it was added with, so both
            // directions share this call.
            action((std::wstring(L"Fonts/") + entry.cFileName).c_str(), FR_PRIVATE, nullptr);
        }
    } while (FindNextFileW(search.get(), &entry));
}

}  // namespace

void add_private_fonts() { for_each_font_file(AddFontResourceExW); }

void remove_private_fonts() { for_each_font_file(RemoveFontResourceExW); }

}  // namespace lvx
