#pragma once

#include "bitmap/bitmap.h"
#include "host/runtime/script_object.h"

namespace lvx {

inline VALUE bitmap_class;
template <>
inline constexpr ScriptType script_type<Bitmap>{bitmap_class, "Bitmap", "disposed bitmap"};

void define_bitmap_class();

// A script Bitmap without pixels yet, with a default font, for native code to fill.
Object<Bitmap> new_bitmap();

}  // namespace lvx
