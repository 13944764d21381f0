#pragma once

namespace lvx {

void define_graphics_module();

}  // namespace lvx
