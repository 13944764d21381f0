#pragma once

namespace lvx {

void define_mouse_module();

}  // namespace lvx
