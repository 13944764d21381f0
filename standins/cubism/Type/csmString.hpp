/*
 * Owns a copy of a C string, which must not be null, and compares by content.
 */
#pragma once

#include <string>

namespace Live2D::Cubism::Framework {

class csmString {
public:
    csmString(const char* text) : text(text) {}

    const char* GetRawString() const { return text.c_str(); }
    bool operator==(const csmString&) const = default;

private:
    std::string text;
};

}  // namespace Live2D::Cubism::Framework
