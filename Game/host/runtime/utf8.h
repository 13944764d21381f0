// UTF-8 into UTF-16, for text that is well formed. The system's converter costs a call into it for each
// text, and games measure and draw text all the time, a character at a time.
#pragma once

#include <cstdint>
#include <string_view>

namespace lvx {

// Appends the UTF-16 units of `text` to `out` and answers true; answers false at the first sequence that is
// not well formed (a stray or missing continuation byte, an overlong form, a surrogate, a code point beyond
// U+10FFFF), with `out` holding what came before it.
template <class Units>
bool append_utf16(std::string_view text, Units& out) {
    using Unit = typename Units::value_type;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        if (lead < 0x80) {
            out.push_back(static_cast<Unit>(lead));
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || text.size() - at < length) return false;
        std::uint32_t code = lead & (0x7F >> length);
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<std::uint8_t>(text[at + next]);
            if ((byte & 0xC0) != 0x80) return false;
            code = code << 6 | (byte & 0x3F);
        }
        constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code < 0x10000) {
            out.push_back(static_cast<Unit>(code));
        } else {
            out.push_back(static_cast<Unit>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<Unit>(0xDC00 + (code & 0x3FF)));
        }
        at += length;
    }
    return true;
}

}  // namespace lvx
