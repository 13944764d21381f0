#pragma once

namespace lvx {

void define_plane_class();

}  // namespace lvx
