/*
 * Builds a tree of values from the events of the JSON parser, and gives typed access to it.
 * `parse` runs the parser with a `Parser` that keeps a stack of the lists still open; the
 * accessors then check the type held and throw through `require` on a mismatch. Looking up a name
 * that is not there gives a default value instead of throwing.
 */
#include "json_value.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <utility>

#include "bad_file.h"

namespace spine {

// Takes the parser's events. Answering false stops it.
class JsonValue::Parser {
public:
    bool null() { return add(std::monostate()); }
    bool boolean(bool flag) { return add(flag); }
    // All numbers are held as doubles, so whole numbers beyond 2^53 may be rounded.
    bool number_integer(double number) { return add(number); }
    bool number_unsigned(double number) { return add(number); }
    bool number_float(double number, const std::string&) { return add(number); }
    bool string(std::string& text) { return add(text); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const std::exception&) { return false; }

    // The name comes before its value and waits here until `add` takes it.
    bool key(std::string& text) {
        next_name = text;
        return true;
    }

    std::vector<JsonValue> document;

private:
    // A skeleton nests ten deep. The limit keeps the destructors from running out of stack.
    static constexpr std::size_t deepest = 32;

    bool add(decltype(value) added) {
        JsonValue& item = open_lists.back()->emplace_back();
        // Leaves `next_name` empty, so that the items of an array get no name from an earlier
        // member.
        item.name = std::exchange(next_name, {});
        item.value = std::move(added);
        return true;
    }

    bool open() {
        add(std::vector<JsonValue>());
        // The pointer stays good because the outer list gets no new item until this one is closed
        // and popped.
        open_lists.push_back(&std::get<std::vector<JsonValue>>(open_lists.back()->back().value));
        // `document` takes up one entry, so 31 nested levels pass and the next one stops the
        // parser.
        return open_lists.size() <= deepest;
    }

    bool close() {
        open_lists.pop_back();
        return true;
    }

    std::vector<std::vector<JsonValue>*> open_lists{&document};
    std::string next_name;
};

JsonValue JsonValue::parse(std::string_view text) {
    Parser parser;
    require(nlohmann::json::sax_parse(text, &parser));
    // A parse that succeeds has added exactly one value at the root.
    return std::move(parser.document.front());
}

template <class T>
const T& JsonValue::as() const {
    const T* const held = std::get_if<T>(&value);
    require(held);
    return *held;
}

const JsonValue& JsonValue::operator[](std::string_view member) const {
    static const JsonValue absent;
    const std::vector<JsonValue>& members = items();
    // With duplicate names the first one wins.
    const auto found = std::ranges::find(members, member, &JsonValue::name);
    return found == members.end() ? absent : *found;
}

const std::vector<JsonValue>& JsonValue::items() const {
    static const std::vector<JsonValue> none;
    return *this ? as<std::vector<JsonValue>>() : none;
}

std::string_view JsonValue::text() const { return as<std::string>(); }

float JsonValue::real() const {
    // Checked before the cast, which is undefined for a double out of range. NaN fails the
    // comparison too.
    require(std::abs(as<double>()) <= std::numeric_limits<float>::max());
    return static_cast<float>(as<double>());
}

int JsonValue::integer() const {
    using Limits = std::numeric_limits<int>;
    require(as<double>() >= Limits::min() && as<double>() <= Limits::max());
    // Drops a fraction: 2.7 gives 2.
    return static_cast<int>(as<double>());
}

bool JsonValue::flag(bool fallback) const { return *this ? as<bool>() : fallback; }

}  // namespace spine
