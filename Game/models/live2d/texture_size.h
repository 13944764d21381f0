#pragma once

#include <cstdint>

namespace lvx {

// The bytes of the texture that D3DX makes of a model's image: each side enlarged to a power of two, then cut
// to the device's largest, with every smaller level, which add a third. A damaged header can claim sides of
// up to 2^32 - 1, and a figure too large to count is the largest there is.
std::uint64_t model_texture_bytes(std::uint32_t width, std::uint32_t height, std::uint32_t largest_width,
                                  std::uint32_t largest_height);

}  // namespace lvx
