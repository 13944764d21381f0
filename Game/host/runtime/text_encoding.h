// Scripts speak UTF-8, Windows UTF-16. Text that yields no character gives an empty string.
#pragma once

#include <iterator>
#include <string>
#include <string_view>

#include "host/runtime/utf8.h"

namespace lvx {

std::wstring utf8_to_utf16(std::string_view text);
std::wstring ansi_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::wstring_view text);

namespace detail {

// Room for the units of a short text: UTF-8 never has fewer bytes than UTF-16 has units.
struct FewUnits {
    using value_type = wchar_t;
    void push_back(wchar_t unit) { units[size++] = unit; }
    wchar_t units[64];
    std::size_t size = 0;
};

}  // namespace detail

// Calls `use` with the units that `utf8_to_utf16` gives, and answers what it answers. Short text, which is
// most of what games measure and draw, is converted on the stack.
template <class Use>
decltype(auto) with_utf16(std::string_view text, Use use) {
    detail::FewUnits few;
    if (text.size() <= std::size(few.units) && append_utf16(text, few)) {
        return use(std::wstring_view(few.units, few.size));
    }
    return use(std::wstring_view(utf8_to_utf16(text)));
}

}  // namespace lvx
