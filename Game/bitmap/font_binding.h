#pragma once

#include "bitmap/font.h"
#include "host/runtime/script_object.h"

namespace lvx {

inline VALUE font_class;
template <>
inline constexpr ScriptType script_type<Font>{font_class, "Font"};

void define_font_class();

// A Font with the class defaults. Throws when a script has left the class without a default name.
Object<Font> new_default_font();

void font_initialize_copy(Object<Font> self, VALUE source);

}  // namespace lvx
