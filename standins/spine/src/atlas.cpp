/*
 * Turns atlas text into pages and the regions packed on them, and maps points of a region's
 * picture to texture coordinates. The constructor parses first and then has the loader, if it
 * keeps one, load each page; the destructor unloads them through that same loader. Regions point
 * into the list of pages, so the two are filled and cleared together.
 */
#include "spine/atlas.h"

#include "bad_file.h"
#include "models/spine_format/atlas_text.h"

namespace spine {
// The trimmed offset counts from the bottom, the result from the top: of a whole height of 100
// with 60 kept and 10 trimmed below, the kept part runs from 0.3 to 0.9.
Point AtlasRegion::kept_top_left() const {
    return {trimmed.x / whole_size.x, (whole_size.y - trimmed.y - kept_size.y) / whole_size.y};
}

Point AtlasRegion::kept_bottom_right() const {
    return {(trimmed.x + kept_size.x) / whole_size.x, (whole_size.y - trimmed.y) / whole_size.y};
}

void AtlasRegion::append_texture_point(Point of_picture, Vector<float>& uvs) const {
    const Point kept = (of_picture - kept_top_left()).scaled(whole_size);
    const Point opposite = kept_size - kept;
    // Indexed by quarter turns, so the turn must be 0, 90, 180 or 270. At 90, the point (10, 5) of
    // a kept 40 by 20 lands at (5, 30) in an area 20 wide and 40 high.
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
        // A bad file leaves an empty atlas, with no pages for the loader.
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
    const lvx::spine_format::AtlasText read = lvx::spine_format::read_atlas(text);
    for (const auto& page : read.pages) {
        AtlasPage& added = pages.emplace_back();
        added.file_name = page.file_name;
        added.width = page.width;
        added.height = page.height;
    }
    for (const auto& picture : read.regions) {
        AtlasRegion region;
        // All pages have been added by now, so this address stays good.
        region.page = &pages[picture.page];
        region.packed_turn = picture.degrees;
        region.on_page = {static_cast<float>(picture.x), static_cast<float>(picture.y)};
        region.kept_size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
        region.whole_size = {static_cast<float>(picture.whole_width),
                             static_cast<float>(picture.whole_height)};
        region.trimmed = {static_cast<float>(picture.offset_x), static_cast<float>(picture.offset_y)};
        regions.emplace(picture.name, region);
    }
}

AtlasRegion* Atlas::find_region(std::string_view name) {
    const auto found = regions.find(name);
    return found == regions.end() ? nullptr : &found->second;
}

}  // namespace spine
