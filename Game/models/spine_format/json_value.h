// A JSON skeleton as the kit's reader sees it, for every reader that must agree with the kit:
// - members keep the order of the file, which decides the first animation, and their duplicates;
// - a member is found by its first appearance, its name compared ignoring ASCII case;
// - `\u0000` is dropped from text;
// - a number is worked out the kit's way: the digits after the point gathered as one whole number and divided
//   by its power of ten, so that some four hundred of them make NaN; it is then kept as a float, and as an
//   integer cut toward zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lvx::spine_format {

// The kit's reading of a number's text.
double kit_number(std::string_view text);

// Asking for a value as something that it is not throws Malformed. An absent member and null have no items,
// so optional lists need no test; but a null where text or a number is read is refused, as the kit would use
// a null string there.
class JsonValue {
public:
    static JsonValue parse(std::string_view text);

    const JsonValue& operator[](std::string_view member) const;
    explicit operator bool() const { return !std::holds_alternative<Absent>(value); }  // present, null too

    const std::vector<JsonValue>& items() const;   // of an array or an object
    std::string_view key() const { return name; }  // of a member
    bool is_text() const { return std::holds_alternative<std::string>(value); }

    std::string_view text() const;
    float real() const;
    // A colour as text of exactly `digits` hexadecimal digits, "RRGGBBAA" or, for a dark colour, "RRGGBB":
    // the kit reads the digits by their place, past the end of shorter text.
    std::uint32_t color(std::size_t digits = 8) const;
    int integer() const;

    // An integer from 0 to below the limit. The kit reads some of them from the float, as in a list of
    // vertices, where 1.9999999999 is 2.
    std::size_t index(std::size_t limit) const;
    std::size_t index_of_real(std::size_t limit) const;

    // These answer the fallback for an absent member.
    std::string_view text(std::string_view fallback) const { return *this ? text() : fallback; }
    float real(float fallback) const { return *this ? real() : fallback; }
    int integer(int fallback) const { return *this ? integer() : fallback; }
    bool flag(bool fallback) const;

    // None for an absent member or null, where the kit takes null for no text.
    std::optional<std::string_view> text_or_none() const;

    // A member that the kit takes for granted; null counts as there.
    const JsonValue& required() const;

private:
    class Parser;
    struct Absent {};
    struct Null {};

    template <class T>
    const T& as() const;

    std::string name;
    std::variant<Absent, Null, bool, double, std::string, std::vector<JsonValue>> value;
};

}  // namespace lvx::spine_format
