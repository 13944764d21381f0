/*
 * Builds a tree of JsonValue from JSON text and reads typed values out of it. parse has nlohmann's
 * event parser drive Parser, which appends each value to the innermost open list; numbers go
 * through kit_number instead of the library's own conversion. The accessors test the held type and
 * range with require, so a wrong kind of value surfaces as Malformed when it is asked for, not
 * while parsing. Text, keys and members are views or references into the tree, which must outlive
 * them.
 */
#include "models/spine_format/json_value.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "models/spine_format/malformed.h"

namespace lvx::spine_format {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Texts of different length are unequal, and bytes outside A to Z are compared as they are.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lower, lower);
}

template <class Integer>
std::string digits_of(Integer number) {
    // The longest 64-bit numbers take 20 characters, sign included, so to_chars has room and its
    // end pointer can be used unchecked.
    char digits[24];
    return {digits, std::to_chars(digits, digits + sizeof digits, number).ptr};
}

}  // namespace

// Expects text that the parser has already accepted and does not report stray characters.
// "-1.25e2" gathers 1, then 25 over two places, making 1.25; the sign gives -1.25 and the exponent
// -125.
double kit_number(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&](double& gathered) {
        std::size_t count = 0;
        for (; at < text.size() && is_digit(text[at]); ++at, ++count)
            gathered = gathered * 10 + (text[at] - '0');
        return count;
    };
    const bool negative = at < text.size() && text[at] == '-';
    at += negative;
    double result = 0;
    digits(result);
    if (at < text.size() && text[at] == '.') {
        ++at;
        double fraction = 0;
        const std::size_t places = digits(fraction);
        result += fraction / std::pow(10.0, static_cast<double>(places));
    }
    if (negative) result = -result;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        // The sign is noted before the next line steps over it; a plus is stepped over too.
        const bool smaller = at < text.size() && text[at] == '-';
        at += at < text.size() && (text[at] == '-' || text[at] == '+');
        double exponent = 0;
        digits(exponent);
        result = smaller ? result / std::pow(10.0, exponent) : result * std::pow(10.0, exponent);
    }
    return result;
}

// Takes the parser's events. Answering false stops it.
class JsonValue::Parser {
public:
    bool null() { return add(Null()); }
    bool boolean(bool flag) { return add(flag); }
    // Whole numbers are written out as digits again, so that they take the same path as the others
    // and round as the kit's do.
    bool number_integer(std::int64_t number) { return add(kit_number(digits_of(number))); }
    bool number_unsigned(std::uint64_t number) { return add(kit_number(digits_of(number))); }
    bool number_float(double, const std::string& text) { return add(kit_number(text)); }
    bool string(std::string& text) { return add(without_nul(std::move(text))); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    // Objects and arrays become the same kind of list; the items of an object differ just in
    // having names.
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const std::exception&) { return false; }

    // The key arrives ahead of its value, so it waits in next_name until add takes it.
    bool key(std::string& text) {
        next_name = without_nul(std::move(text));
        return true;
    }

    std::vector<JsonValue> document;

private:
    // A skeleton nests ten deep. The limit keeps the destructors from running out of stack.
    static constexpr std::size_t deepest = 32;

    static std::string without_nul(std::string text) {
        std::erase(text, '\0');
        return text;
    }

    bool add(decltype(value) added) {
        JsonValue& item = open_lists.back()->emplace_back();
        // Taking the name also empties it, so that the items of an array inside a named member do
        // not inherit it.
        item.name = std::exchange(next_name, {});
        item.value = std::move(added);
        return true;
    }

    bool open() {
        add(std::vector<JsonValue>());
        // The pointer holds for as long as the list is open: its parent gains no items, and so
        // does not move them, until close. The document itself counts toward the limit, so 31
        // nested levels pass and the next stops the parser.
        open_lists.push_back(&std::get<std::vector<JsonValue>>(open_lists.back()->back().value));
        return open_lists.size() <= deepest;
    }

    bool close() {
        open_lists.pop_back();
        return true;
    }

    // Starting with the document lets the outermost value be added like those inside it.
    std::vector<std::vector<JsonValue>*> open_lists{&document};
    std::string next_name;
};

JsonValue JsonValue::parse(std::string_view text) {
    Parser parser;
    // Success means that one value was read, so front exists; on failure nothing touches the
    // half-built document.
    require(nlohmann::json::sax_parse(text, &parser));
    return std::move(parser.document.front());
}

template <class T>
const T& JsonValue::as() const {
    const T* const held = std::get_if<T>(&value);
    require(held);
    return *held;
}

const JsonValue& JsonValue::operator[](std::string_view member) const {
    // Static, so the reference stays good after the call. As an absent value has no items, looking
    // up a member in it yields absent again, and lookups can be chained.
    static const JsonValue absent;
    const std::vector<JsonValue>& members = items();
    const auto found = std::ranges::find_if(
        members, [member](const JsonValue& item) { return same_ignoring_case(item.name, member); });
    return found == members.end() ? absent : *found;
}

const std::vector<JsonValue>& JsonValue::items() const {
    static const std::vector<JsonValue> none;
    const bool empty = std::holds_alternative<Absent>(value) || std::holds_alternative<Null>(value);
    return empty ? none : as<std::vector<JsonValue>>();
}

std::string_view JsonValue::text() const { return as<std::string>(); }

std::uint32_t JsonValue::color(std::size_t digits) const {
    const std::string_view hex = text();
    const char* const end = hex.data() + hex.size();
    std::uint32_t color = 0;
    // The end pointer shows that every character was a digit; with eight of them the value just
    // fills 32 bits.
    require(hex.size() == digits && std::from_chars(hex.data(), end, color, 16).ptr == end);
    return color;
}

std::optional<std::string_view> JsonValue::text_or_none() const {
    if (std::holds_alternative<Absent>(value) || std::holds_alternative<Null>(value)) return std::nullopt;
    return text();
}

float JsonValue::real() const {
    // NaN fails this too, since its comparisons are false, and so does the infinity that a number
    // like 1e400 becomes.
    require(std::abs(as<double>()) <= std::numeric_limits<float>::max());
    return static_cast<float>(as<double>());
}

int JsonValue::integer() const {
    using Limits = std::numeric_limits<int>;
    // Checked before the cast, which is undefined for a value outside int. The fraction is
    // dropped: -3.7 gives -3.
    require(as<double>() >= Limits::min() && as<double>() <= Limits::max());
    return static_cast<int>(as<double>());
}

std::size_t JsonValue::index(std::size_t limit) const {
    // Tested after the cut toward zero, so -0.5 counts as 0 here, while index_of_real refuses it.
    require(integer() >= 0 && static_cast<std::size_t>(integer()) < limit);
    return integer();
}

std::size_t JsonValue::index_of_real(std::size_t limit) const {
    const float number = real();
    require(number >= 0 && number < static_cast<float>(limit));
    const auto whole = static_cast<std::size_t>(number);
    // The limit may round up as a float: 16777219 becomes 16777220, and a number equal to that
    // passes the first test. This one, in integers, refuses it.
    require(whole < limit);
    return whole;
}

// Null is not absent, so it throws instead of giving the fallback.
bool JsonValue::flag(bool fallback) const { return *this ? as<bool>() : fallback; }

const JsonValue& JsonValue::required() const {
    require(bool(*this));
    return *this;
}

}  // namespace lvx::spine_format
