#pragma once

namespace lvx {

void define_window_class();

}  // namespace lvx
