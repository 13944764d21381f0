// A JSON document that keeps its members in the order of the file, which decides the first animation.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace spine {

// Asking for a value as something that it is not throws BadFile. An absent member is null, and null has no
// items, so optional lists need no test.
class JsonValue {
public:
    static JsonValue parse(std::string_view text);

    const JsonValue& operator[](std::string_view member) const;
    explicit operator bool() const { return !std::holds_alternative<std::monostate>(value); }

    const std::vector<JsonValue>& items() const;   // of an array or an object
    std::string_view key() const { return name; }  // of a member
    bool is_text() const { return std::holds_alternative<std::string>(value); }

    std::string_view text() const;
    float real() const;
    int integer() const;

    // These answer the fallback for null.
    float real(float fallback) const { return *this ? real() : fallback; }
    int integer(int fallback) const { return *this ? integer() : fallback; }
    bool flag(bool fallback) const;

private:
    class Parser;

    template <class T>
    const T& as() const;

    std::string name;
    std::variant<std::monostate, bool, double, std::string, std::vector<JsonValue>> value;
};

}  // namespace spine
