/*
 * Turns the text of a texture atlas into lists of pages and regions. read_atlas takes the names
 * and passes a shared Lines cursor to read_page or read_region, which take their fields from it in
 * a fixed order. A field out of place or a bad number throws Malformed through require. The names
 * in the result are views into the given text, which must outlive them.
 */
#include "models/spine_format/atlas_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "models/spine_format/malformed.h"

namespace lvx::spine_format {
namespace {

// As `isspace` in the C locale.
constexpr std::string_view blanks = " \t\n\v\f\r";

// For blank text the first search finds nothing and the whole is removed; the second then gives
// npos, and npos + 1 is 0, so the result is empty.
std::string_view stripped(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

// Takes what comes before the separator off the text, and the separator too.
std::string_view take_until(char separator, std::string_view& text) {
    // Without a separator the whole text is taken, and the min keeps the removal from running past
    // the end.
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return stripped(taken);
}

// The whole text must be one number: "12px" stops at the p, and empty or overflowing text fails as
// well.
int to_integer(std::string_view digits) {
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    require(error == std::errc() && end == digits.data() + digits.size());
    return number;
}

// The lines of an atlas: names, and fields of the form "key: value".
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

    // Exactly so many numbers, between commas.
    template <std::size_t Count>
    std::array<int, Count> numbers(std::string_view key) {
        std::string_view text = field(key);
        std::array<int, Count> result;
        // A missing number leaves empty text, and a surplus one stays in the last piece: for two
        // numbers, "4,8,2" ends with "8,2". to_integer refuses both.
        for (std::size_t i = 0; i + 1 < Count; ++i) result[i] = to_integer(take_until(',', text));
        result[Count - 1] = to_integer(stripped(text));
        return result;
    }

    bool next_is(std::string_view key) const {
        // Looks ahead on a copy of the cursor, so the line is still there to be read.
        std::string_view text = Lines(rest).line();
        return take_until(':', text) == key;
    }

private:
    std::string_view rest;
};

AtlasPageText read_page(std::string_view file_name, Lines& lines) {
    const auto [width, height] = lines.numbers<2>("size");
    // The values are dropped; the fields are read to check their order and to move the cursor past
    // them.
    for (const char* key : {"format", "filter", "repeat"}) lines.field(key);
    return {file_name, width, height};
}

// The kit works out the far edges in integers, in either way of turning.
bool fits(int start, int width, int height) {
    // Widened before adding, so the sum itself cannot overflow: 2147483600 with sides of 40 and 60
    // gives 2147483660, which is refused. The longer side is used because a quarter turn swaps the
    // two.
    return static_cast<long long>(start) + std::max(width, height) <= std::numeric_limits<int>::max();
}

AtlasRegionText read_region(std::string_view name, std::size_t page, Lines& lines) {
    const std::string_view turn = lines.field("rotate");
    const int degrees = turn == "true" ? 90 : turn == "false" ? 0 : to_integer(turn);
    require(degrees >= 0 && degrees < 360 && degrees % 90 == 0);
    const auto [x, y] = lines.numbers<2>("xy");
    const auto [width, height] = lines.numbers<2>("size");
    // Checked and dropped. A pad line ahead of split is not recognised here and fails at "orig".
    if (lines.next_is("split")) lines.numbers<4>("split");
    if (lines.next_is("pad")) lines.numbers<4>("pad");
    const auto [whole_width, whole_height] = lines.numbers<2>("orig");
    const auto [offset_x, offset_y] = lines.numbers<2>("offset");
    to_integer(lines.field("index"));
    require(width >= 0 && height >= 0 && whole_width > 0 && whole_height > 0);
    // Relies on the line above having ruled out negative sizes.
    require(fits(x, width, height) && fits(y, width, height));
    return {name, page, degrees, x, y, width, height, whole_width, whole_height, offset_x, offset_y};
}

}  // namespace

AtlasText read_atlas(std::string_view text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first page's file name.
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

    AtlasText atlas;
    bool in_page = false;  // an empty line ends it
    for (Lines lines(text); !lines.at_end();) {
        const std::string_view name = lines.line();
        if (name.empty()) {
            in_page = false;
        } else if (in_page) {
            // in_page is set where a page is added, so there is a last page and the subtraction
            // cannot wrap.
            atlas.regions.push_back(read_region(name, atlas.pages.size() - 1, lines));
        } else {
            in_page = true;
            atlas.pages.push_back(read_page(name, lines));
        }
    }
    return atlas;
}

}  // namespace lvx::spine_format
