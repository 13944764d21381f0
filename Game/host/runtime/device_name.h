// Windows opens a device for certain file names, in any folder: a read from COM1 waits for a serial port,
// and one from CON for the console. Such a name is no game file.
#pragma once

#include <string_view>

namespace lvx {

// Whether the last part of the path is CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9, in any case, as it
// stands or before an extension, a colon or trailing spaces.
bool is_device_name(std::wstring_view path);

}  // namespace lvx
