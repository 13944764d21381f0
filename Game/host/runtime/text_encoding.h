// Scripts speak UTF-8, Windows UTF-16. Text that yields no character gives an empty string.
#pragma once

#include <string>
#include <string_view>

namespace lvx {

std::wstring utf8_to_utf16(std::string_view text);
std::wstring ansi_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::wstring_view text);

}  // namespace lvx
