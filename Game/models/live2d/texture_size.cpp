/*
 * Estimates a texture's size in 64-bit arithmetic that stops at the maximum instead of wrapping.
 */
#include "models/live2d/texture_size.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace lvx {

std::uint64_t model_texture_bytes(std::uint32_t width, std::uint32_t height, std::uint32_t largest_width,
                                  std::uint32_t largest_height) {
    const auto side = [](std::uint32_t length, std::uint32_t largest) {
        return std::min<std::uint64_t>(std::bit_ceil(std::uint64_t{length}), largest);
    };
    // Each side is below 2^32, so their product fits.
    const std::uint64_t pixels = side(width, largest_width) * side(height, largest_height);
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // An image of 1000 by 500 counts as 1024 by 512, or 524288 pixels, and gives 2796202 bytes.
    // The product reaches 16 times the pixels before the division, hence the limit of a sixteenth.
    return pixels > most / 16 ? most : pixels * 4 * 4 / 3;
}

}  // namespace lvx
