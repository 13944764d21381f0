#pragma once

#include <memory>
#include <string>

#include "bitmap/components.h"

namespace lvx {

inline constexpr int smallest_font_size = 6;
inline constexpr int largest_font_size = 96;
inline constexpr Color font_shadow_color = Color::rgba(0, 0, 0, 255);

// The settings that text is drawn with.
struct Font {
    std::wstring face;  // an installed family; when it is empty, the system chooses
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool outline = false;
    bool shadow = false;
    bool pixel = false;  // without antialiasing
    std::shared_ptr<ColorValue> color = std::make_shared<ColorValue>();
    std::shared_ptr<ColorValue> out_color = std::make_shared<ColorValue>();
};

}  // namespace lvx
