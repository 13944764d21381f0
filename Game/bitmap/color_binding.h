#pragma once

#include "bitmap/components.h"
#include "host/runtime/argument.h"

namespace lvx {

inline VALUE color_class;
template <>
inline constexpr ScriptType script_type<ColorValue>{color_class, "Color"};

// A Color argument, as the pixel that drawing takes.
template <>
struct Argument<Color> : Argument<ColorValue> {
    static Color get(Object<ColorValue> object) { return Argument<ColorValue>::get(object).record(); }
};

void define_color_class();

}  // namespace lvx
