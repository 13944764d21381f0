#pragma once

namespace lvx {

void define_spine_class();

}  // namespace lvx
