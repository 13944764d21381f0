#pragma once

#include <string>

namespace lvx {

// Opens a console window for standard output and input, and collects what is typed into it.
void open_console();

// Everything typed since the last call, as UTF-8, without the line ends and blanks at its end.
std::string take_console_input();

}  // namespace lvx
