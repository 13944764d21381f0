/*
 * Formats each message into a fixed buffer, cut to fit and terminated, and sends it to the
 * debugger as a line.
 */
#include "models/live2d/debug_print.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace lvx {

void debug_print(const char* format, ...) {
    char line[256];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    OutputDebugStringA(line);
    OutputDebugStringA("\n");
}

}  // namespace lvx
