// The texture atlas: which part of which page image holds each picture.
#pragma once

#include <deque>
#include <map>

#include "spine/basics.h"
#include "spine/geometry.h"

namespace spine {

class AtlasPage : public HasRendererObject {
public:
    int width = 0;
    int height = 0;
    std::string file_name;
};

// A picture whose transparent border may have been trimmed, and the rest turned, to pack it.
// Points of the picture run from (0, 0) at the top left of the untrimmed whole to (1, 1).
class AtlasRegion {
public:
    Point kept_top_left() const;
    Point kept_bottom_right() const;
    void append_texture_point(Point of_picture, Vector<float>& uvs) const;

    AtlasPage* page = nullptr;

    // In pixels
    Point on_page;    // the top left corner of the packed part
    Point kept_size;  // before turning
    Point whole_size;
    Point trimmed;        // at the left and at the bottom
    int packed_turn = 0;  // 0, 90, 180 or 270 degrees counter-clockwise
};

class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    virtual void load(AtlasPage& page, const String& path) = 0;
    virtual void unload(void* texture) = 0;
};

class Atlas {
public:
    // Text that is no atlas gives one without pages, and the loader is not called.
    Atlas(const char* text, int length, const char* directory, TextureLoader* loader, bool create_textures);
    Atlas(const Atlas&) = delete;
    ~Atlas();

    AtlasRegion* find_region(std::string_view name);

private:
    void parse(std::string_view text);

    TextureLoader* loader;
    std::deque<AtlasPage> pages;
    std::map<std::string, AtlasRegion, std::less<>> regions;
};

}  // namespace spine
