/*
 * Copies the rows of a video frame out of a sample, and keeps count of the sizes in a sound file's
 * head.
 */
#include "scene/movie_format.h"

#include <cstring>

namespace lvx {

void copy_video_frame(std::span<const std::uint8_t> sample, int width, int height, const Pixels& target) {
    if (width < 1 || height < 1 || target.width < width || target.height < height) return;
    const std::size_t packed = std::size_t{3} * width;
    const std::size_t padded = (packed + 3) / 4 * 4;
    const std::size_t room = sample.size() / height;
    if (room < packed) return;

    // The bytes there are for each row decide: a width of 5 packs into 15 and pads to 16, so 15
    // means unpadded rows.
    const std::size_t stride = room < padded ? packed : padded;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<void*>(target.row(y)), &sample[y * stride], packed);
    }
}

bool WaveHeader::grow(std::uint32_t count) {
    // `riff_size` is the larger of the two sizes, so this one check covers both.
    if (count > UINT32_MAX - riff_size) return false;
    riff_size += count;
    data_size += count;
    return true;
}

}  // namespace lvx
