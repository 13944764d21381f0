/*
 * Checks is_device_name() with Windows device names in many spellings and with file names that
 * come close to them.
 */
#include "host/runtime/device_name.h"

#include <doctest/doctest.h>

#include <string>
#include <string_view>

using namespace lvx;

namespace {

// Makes a name printable in a failure message: characters outside ASCII become question marks.
std::string shown(std::wstring_view name) {
    std::string text;
    for (const wchar_t letter : name) text += letter < 0x80 ? char(letter) : '?';
    return text;
}

}  // namespace

TEST_CASE("the names of devices are told apart from those of files, in any folder and case") {
    // Case, folders, extensions, a colon and spaces after the name make no difference, and the
    // superscript digits count as numbers.
    constexpr std::wstring_view devices[] = {
        L"CON",           L"prn",       L"Aux",
        L"nUl",           L"COM1",      L"com9",
        L"LPT1",          L"lpt9",      L"COM\u00B9",
        L"lpt\u00B3",     L"NUL.png",   L"con.txt.wav",
        L"COM1:",         L"AUX  .ogg", L"CON ",
        L"Audio/SE/COM1", L"a\\b\\nul", L"C:\\Game\\Audio/BGM\\Lpt2.mid",
    };
    // Near misses: the digit 0, two digits, a space in front, a fullwidth digit, or a device name
    // that is just a folder.
    constexpr std::wstring_view files[] = {
        L"",
        L".",
        L"CONS",
        L"CO",
        L"COM0",
        L"COM10",
        L"LPT",
        L"com1x.ogg",
        L"xCON",
        L" CON",
        L"COM\u00B4",
        L"COM\uFF11",
        L"NUL/x.png",
        L"Audio/SE/",
        L"Audio/COM",
        L"icon.png",
        L"console.rb",
        L"Graphics/AUX_1",
        L"Movies\\com.wmv",
        L"L2D/nul_/a.moc3",
    };
    for (const std::wstring_view name : devices) CHECK_MESSAGE(is_device_name(name), shown(name));
    for (const std::wstring_view name : files) CHECK_MESSAGE(!is_device_name(name), shown(name));
}
