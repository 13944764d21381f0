#pragma once

namespace lvx {

void define_lvx_module();

}  // namespace lvx
