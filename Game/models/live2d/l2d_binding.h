#pragma once

namespace lvx {

void define_l2d_class();

}  // namespace lvx
