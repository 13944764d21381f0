#pragma once

#include <string_view>

#include "host/runtime/launch_config.h"

namespace lvx {

// Shows `format`, with `argument` in place of its "%s", cut to 1023 characters.
void show_error_box(HWND owner, const wchar_t* caption, std::wstring_view format, std::wstring_view argument);

// Reports why the game cannot start and releases what start-up has obtained. Always false.
bool fail_start_up(LaunchConfig& config, std::wstring_view format, std::wstring_view argument = {});

}  // namespace lvx
