#pragma once

namespace lvx {

void define_mouse();

}  // namespace lvx
