// The byte layouts that playing a movie deals with.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "bitmap/pixels.h"

namespace lvx {

// Puts each row of a frame of three-byte pixels, as it is, at the start of a row of the target; the pass
// "Video" unpacks them. Rows may be padded to four bytes. A sample or a target that is too small is left
// alone.
void copy_video_frame(std::span<const std::uint8_t> sample, int width, int height, const Pixels& target);

// The head of a sound file, which its samples follow.
struct WaveHeader {
    using Tag = std::array<char, 4>;
    using Format = std::array<std::uint8_t, 16>;  // a WAVEFORMATEX without its `cbSize`

    // Counts in that many more bytes of samples; false when the file cannot hold them.
    bool grow(std::uint32_t count);

    Tag riff{'R', 'I', 'F', 'F'};
    std::uint32_t riff_size = sizeof(WaveHeader) - 8;
    Tag wave{'W', 'A', 'V', 'E'};
    Tag fmt{'f', 'm', 't', ' '};
    std::uint32_t format_size = sizeof(Format);
    Format format{};
    Tag data{'d', 'a', 't', 'a'};
    std::uint32_t data_size = 0;
};
static_assert(sizeof(WaveHeader) == 44);

}  // namespace lvx
