#pragma once

#include <array>
#include <vector>

#include "audio/decoding/sound_reader.h"

namespace lvx {

// Convolves a sound with an impulse response, without delaying it: uniformly partitioned overlap-save.
class Audio_Filter {
public:
    static constexpr std::size_t partition_size = 512;
    static constexpr std::size_t most_partitions = 16;

    static std::size_t partitions_for(std::size_t taps);

    // Taps beyond the last partition are dropped. No taps at all give silence, whatever the wet share.
    explicit Audio_Filter(std::span<const float> taps);

    // Filters any number of frames in place. `wet` is the share of them that goes through the response.
    void process(std::span<StereoFrame> frames, float wet);

    // How many frames the output goes on after the input has fallen silent.
    std::size_t tail() const { return spectra.size() * partition_size; }

private:
    using Window = std::array<StereoFrame, 2 * partition_size>;

    void process_within_block(std::span<StereoFrame> frames, float wet);
    void start_next_block();

    std::vector<Window> spectra;  // the spectrum of each partition
    std::vector<Window> history;  // the spectra of as many input windows, a ring
    std::size_t newest = 0;
    Window input_block{};  // the last block, then as much of this one as has come
    std::size_t filled = 0;
    Window echoes{};  // the spectrum of what earlier windows add to this block
};

}  // namespace lvx
