/*
 * Converts text between UTF-8, the system's code page and UTF-16. The system converters are called
 * twice, first without a buffer to learn the length, then to fill a string of that size; a count
 * of 0 leaves it empty.
 */
#include "host/runtime/text_encoding.h"

#include <windows.h>

#include "host/runtime/utf8.h"

namespace lvx {
namespace {

std::wstring to_utf16(UINT code_page, std::string_view text) {
    std::wstring wide(MultiByteToWideChar(code_page, 0, text.data(), text.size(), nullptr, 0), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), text.size(), wide.data(), wide.size());
    return wide;
}

}  // namespace

std::wstring utf8_to_utf16(std::string_view text) {
    // Ill-formed text is left to the system, which has its own ways with it.
    std::wstring units;
    units.reserve(text.size());
    // A failed append leaves the units before the bad sequence; they are dropped and the whole
    // text is converted anew.
    return append_utf16(text, units) ? units : to_utf16(CP_UTF8, text);
}

std::wstring ansi_to_utf16(std::string_view text) { return to_utf16(CP_ACP, text); }

std::string utf16_to_utf8(std::wstring_view text) {
    const auto convert = [text](char* out, int capacity) {
        return WideCharToMultiByte(CP_UTF8, 0, text.data(), text.size(), out, capacity, nullptr, nullptr);
    };
    std::string narrow(convert(nullptr, 0), '\0');
    convert(narrow.data(), narrow.size());
    return narrow;
}

}  // namespace lvx
