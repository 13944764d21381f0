#include "host/runtime/device_name.h"

#include <algorithm>
#include <array>

namespace lvx {
namespace {

wchar_t upper(wchar_t letter) { return letter >= L'a' && letter <= L'z' ? letter - L'a' + L'A' : letter; }

bool same_letters(std::wstring_view name, std::wstring_view upper_case) {
    return std::ranges::equal(name, upper_case, [](wchar_t a, wchar_t b) { return upper(a) == b; });
}

// Windows counts the superscripts of Latin-1 as digits here too.
bool is_port_digit(wchar_t digit) {
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
}

}  // namespace

bool is_device_name(std::wstring_view path) {
    std::wstring_view name = path.substr(path.find_last_of(L"/\\") + 1);
    name = name.substr(0, name.find_first_of(L".:"));
    name = name.substr(0, name.find_last_not_of(L' ') + 1);

    constexpr std::array<std::wstring_view, 4> devices{L"CON", L"PRN", L"AUX", L"NUL"};
    constexpr std::array<std::wstring_view, 2> ports{L"COM", L"LPT"};
    if (name.size() == 3)
        return std::ranges::any_of(devices, [&](auto device) { return same_letters(name, device); });
    return name.size() == 4 && is_port_digit(name[3]) &&
           std::ranges::any_of(ports, [&](auto port) { return same_letters(name.substr(0, 3), port); });
}

}  // namespace lvx
