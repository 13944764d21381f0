#pragma once

#include "bitmap/color.h"
#include "host/runtime/script_object.h"

namespace lvx {

inline VALUE color_class;
template <>
inline constexpr ScriptType script_type<Color>{color_class, "Color"};

void define_color_class();

}  // namespace lvx
