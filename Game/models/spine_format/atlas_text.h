// The text of a texture atlas, read line by line as the kit reads it:
// - a line of nothing but white space, as `isspace` knows it, ends a page;
// - a page names its image and then gives `size:`, `format:`, `filter:` and `repeat:`, in that order;
// - a picture gives `rotate:`, `xy:`, `size:`, then `split:` and after it `pad:`, each optional and of four
//   numbers, then `orig:`, `offset:` and `index:`.
// The kit takes the fields by their place, not their names: a field missing or of another count of numbers
// puts every later line out of step. Such a text is refused whole.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lvx::spine_format {

struct AtlasPageText {
    std::string_view file_name;
    int width = 0;
    int height = 0;
};

// In pixels of the page.
struct AtlasRegionText {
    std::string_view name;
    std::size_t page = 0;
    int degrees = 0;  // 0, 90, 180 or 270, counter-clockwise
    int x = 0, y = 0;
    int width = 0, height = 0;              // of the part packed, before turning
    int whole_width = 0, whole_height = 0;  // of the picture before trimming
    int offset_x = 0, offset_y = 0;         // of the part kept, from the bottom left
};

struct AtlasText {
    std::vector<AtlasPageText> pages;
    std::vector<AtlasRegionText> regions;  // in the order of the file
};

// Throws Malformed for a text that is no atlas.
AtlasText read_atlas(std::string_view text);

}  // namespace lvx::spine_format
