#include "spine/atlas.h"

#include <charconv>

#include "bad_file.h"

namespace spine {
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

    Point pair(std::string_view key) {
        std::string_view text = field(key);
        const float first = to_integer(take_until(',', text));
        return {first, static_cast<float>(to_integer(stripped(text)))};
    }

    bool next_is(std::string_view key) const {
        std::string_view text = Lines(rest).line();
        return take_until(':', text) == key;
    }

private:
    std::string_view rest;
};

void read_page(Lines& lines, AtlasPage& page) {
    if (lines.next_is("size")) {
        std::string_view size = lines.field("size");
        page.width = to_integer(take_until(',', size));
        page.height = to_integer(stripped(size));
    }
    for (const char* key : {"format", "filter", "repeat"}) lines.field(key);
}

AtlasRegion read_region(Lines& lines, AtlasPage& page) {
    AtlasRegion region;
    region.page = &page;
    const std::string_view turn = lines.field("rotate");
    region.packed_turn = turn == "true" ? 90 : turn == "false" ? 0 : to_integer(turn);
    require(region.packed_turn >= 0 && region.packed_turn < 360 && region.packed_turn % 90 == 0);
    region.on_page = lines.pair("xy");
    region.kept_size = lines.pair("size");
    while (lines.next_is("split") || lines.next_is("pad")) lines.line();
    region.whole_size = lines.pair("orig");
    region.trimmed = lines.pair("offset");
    to_integer(lines.field("index"));
    require(region.kept_size.x >= 0 && region.kept_size.y >= 0);
    require(region.whole_size.x > 0 && region.whole_size.y > 0);
    return region;
}

}  // namespace

Point AtlasRegion::kept_top_left() const {
    return {trimmed.x / whole_size.x, (whole_size.y - trimmed.y - kept_size.y) / whole_size.y};
}

Point AtlasRegion::kept_bottom_right() const {
    return {(trimmed.x + kept_size.x) / whole_size.x, (whole_size.y - trimmed.y) / whole_size.y};
}

void AtlasRegion::append_texture_point(Point of_picture, Vector<float>& uvs) const {
    const Point kept = (of_picture - kept_top_left()).scaled(whole_size);
    const Point opposite = kept_size - kept;
    const Point packed[] = {kept, {kept.y, opposite.x}, opposite, {opposite.y, kept.x}};
    const Point pixel = on_page + packed[packed_turn / 90];
    uvs.items.insert(uvs.items.end(), {pixel.x / page->width, pixel.y / page->height});
}

Atlas::Atlas(const char* text, int length, const char* directory, TextureLoader* texture_loader,
             bool create_textures)
    : loader(create_textures ? texture_loader : nullptr) {
    try {
        parse({text, static_cast<std::size_t>(length)});
    } catch (const BadFile&) {
        regions.clear();
        pages.clear();
    }
    if (!loader) return;

    std::string folder = directory;
    if (!folder.empty() && !folder.ends_with('/') && !folder.ends_with('\\')) folder += '/';
    for (AtlasPage& page : pages) loader->load(page, String(folder + page.file_name));
}

Atlas::~Atlas() {
    if (!loader) return;
    for (AtlasPage& page : pages) loader->unload(page.getRendererObject());
}

void Atlas::parse(std::string_view text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

    AtlasPage* page = nullptr;  // an empty line ends it
    for (Lines lines(text); !lines.at_end();) {
        const std::string_view name = lines.line();
        if (name.empty()) {
            page = nullptr;
        } else if (page) {
            regions.emplace(name, read_region(lines, *page));
        } else {
            page = &pages.emplace_back();
            page->file_name = name;
            read_page(lines, *page);
        }
    }
}

AtlasRegion* Atlas::find_region(std::string_view name) {
    const auto found = regions.find(name);
    return found == regions.end() ? nullptr : &found->second;
}

}  // namespace spine
