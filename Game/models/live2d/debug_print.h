// The log of the Live2D code and of the framework, which a debugger shows.
#pragma once

namespace lvx {

// One line, cut at 255 characters.
[[gnu::format(printf, 1, 2)]] void debug_print(const char* format, ...);

inline void debug_print_message(const char* message) { debug_print("%s", message); }

}  // namespace lvx
