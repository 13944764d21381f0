#include <algorithm>
#include <charconv>

#include "models/spine/file_check.h"

namespace lvx::spine_files {
namespace {

std::string_view stripped(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

// Takes what comes before the separator off the text, and the separator too.
std::string_view take_until(char separator, std::string_view& text) {
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return stripped(taken);
}

int to_integer(std::string_view digits) {
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    require(error == std::errc() && end == digits.data() + digits.size());
    return number;
}

// The lines of an atlas: names, and fields of the form "key: value" in a fixed order.
class Lines {
public:
    explicit Lines(std::string_view text) : rest(text) {}

    bool at_end() const { return rest.empty(); }
    std::string_view line() { return take_until('\n', rest); }

    std::string_view field(std::string_view key) {
        std::string_view text = line();
        require(take_until(':', text) == key);
        return stripped(text);
    }

    std::pair<int, int> pair(std::string_view key) {
        std::string_view text = field(key);
        const int first = to_integer(take_until(',', text));
        return {first, to_integer(stripped(text))};
    }

    bool next_is(std::string_view key) const {
        std::string_view text = Lines(rest).line();
        return take_until(':', text) == key;
    }

private:
    std::string_view rest;
};

void check_page(Lines& lines) {
    if (lines.next_is("size")) {
        std::string_view size = lines.field("size");
        to_integer(take_until(',', size));
        to_integer(stripped(size));
    }
    for (const char* key : {"format", "filter", "repeat"}) lines.field(key);
}

void check_region(Lines& lines) {
    const std::string_view turn = lines.field("rotate");
    const int degrees = turn == "true" ? 90 : turn == "false" ? 0 : to_integer(turn);
    require(degrees >= 0 && degrees < 360 && degrees % 90 == 0);
    lines.pair("xy");
    const auto [kept_width, kept_height] = lines.pair("size");
    while (lines.next_is("split") || lines.next_is("pad")) lines.line();
    const auto [whole_width, whole_height] = lines.pair("orig");
    lines.pair("offset");
    to_integer(lines.field("index"));
    require(kept_width >= 0 && kept_height >= 0 && whole_width > 0 && whole_height > 0);
}

}  // namespace

std::optional<AtlasContents> check_atlas(std::string_view text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

    AtlasContents contents;
    try {
        bool in_page = false;  // an empty line ends it
        for (Lines lines(text); !lines.at_end();) {
            const std::string_view name = lines.line();
            if (name.empty()) {
                in_page = false;
            } else if (in_page) {
                check_region(lines);
                contents.regions.emplace(name);
            } else {
                in_page = true;
                check_page(lines);
                ++contents.pages;
            }
        }
    } catch (const Refused&) {
        return std::nullopt;
    }
    return contents;
}

}  // namespace lvx::spine_files
