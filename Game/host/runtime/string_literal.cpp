/*
 * Builds a double-quoted literal, escaping backslash, quote and hash, so that `#{x}` stays text
 * instead of being interpolated.
 */
#include "host/runtime/string_literal.h"

namespace lvx {

std::string string_literal(std::string_view text) {
    std::string literal = "\"";
    for (const char byte : text) {
        if (byte == '\\' || byte == '"' || byte == '#') literal += '\\';
        literal += byte;
    }
    return literal + '"';
}

}  // namespace lvx
