#pragma once

#include "bitmap/bitmap_binding.h"
#include "host/runtime/binding.h"

namespace lvx {

// Needs the runtime's error class.
void define_d3d_error_and_color_array_classes();

// `Bitmap#process_color`, the only maker of colour arrays.
void define_process_color(const ScriptClass<Bitmap>& bitmap);

}  // namespace lvx
