/*
 * Convolves in the frequency domain, one spectrum per partition of the response. `process` cuts
 * its input at block boundaries, `process_within_block` computes the output for the part of a
 * block that has come, and `start_next_block` sums in advance what the earlier windows add to the
 * next one. The fill level, the ring and that sum carry over between calls, so one object serves
 * one continuous sound.
 */
#include "audio/mixing/filter.h"

#include <kissfft/kissfft.hh>

#include <algorithm>

namespace lvx {
namespace {

// A circular convolution wraps round into the first half of the window, so output is taken from
// the second half alone.
constexpr std::size_t window_size = 2 * Audio_Filter::partition_size;

// For powers of two a transform changes nothing in its object, so threads can share one.
template <bool Inverse>
const kissfft<float>& fft() {
    static const auto& instance = *new kissfft<float>(window_size, Inverse);
    return instance;
}

void add_product(std::span<StereoFrame, window_size> sum, std::span<const StereoFrame, window_size> a,
                 std::span<const StereoFrame, window_size> b) {
    for (std::size_t i = 0; i < window_size; ++i) sum[i] += a[i] * b[i];
}

}  // namespace

std::size_t Audio_Filter::partitions_for(std::size_t taps) {
    // Rounds up: 512 taps need one partition and 513 need two. The limit of 16 is reached at 8192
    // taps.
    return std::min((taps + partition_size - 1) / partition_size, most_partitions);
}

Audio_Filter::Audio_Filter(std::span<const float> taps)
    : spectra(partitions_for(taps.size())), history(spectra.size()) {
    for (Window& spectrum : spectra) {
        // The second half stays zero, which keeps the wrapped part out of the second half of the
        // output.
        Window partition{};
        const std::size_t count = std::min(taps.size(), partition_size);
        // The division makes up for the gain of the inverse transform.
        for (std::size_t i = 0; i < count; ++i) partition[i] = taps[i] / window_size;
        taps = taps.subspan(count);
        fft<false>().transform(partition.data(), spectrum.data());
    }
}

void Audio_Filter::process(std::span<StereoFrame> frames, float wet) {
    // `history` is empty as well here, so the code below could neither index it nor take a
    // remainder by its size.
    if (spectra.empty()) {
        std::ranges::fill(frames, StereoFrame{});
        return;
    }
    while (!frames.empty()) {
        // With 500 frames filled, an input of 100 is handled as 12 and then 88.
        const std::size_t count = std::min(frames.size(), partition_size - filled);
        process_within_block(frames.first(count), wet);
        frames = frames.subspan(count);
        filled += count;
        if (filled == partition_size) start_next_block();
    }
}

// No output depends on later input, so a block that is not full yet can be transformed as it stands.
void Audio_Filter::process_within_block(std::span<StereoFrame> frames, float wet) {
    const std::size_t start = partition_size + filled;
    for (std::size_t i = 0; i < frames.size(); ++i) input_block[start + i] = frames[i] * wet;
    // Each call within a block overwrites this slot; the call that fills the block leaves the
    // final spectrum for `start_next_block`.
    fft<false>().transform(input_block.data(), history[newest].data());

    Window spectrum = echoes, output;
    add_product(spectrum, history[newest], spectra[0]);
    fft<true>().transform(spectrum.data(), output.data());
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = output[start + i] + frames[i] * (1 - wet);
}

void Audio_Filter::start_next_block() {
    std::copy_n(input_block.begin() + partition_size, partition_size, input_block.begin());
    filled = 0;
    // Stepping backwards puts the window of a given age at `newest + age`. With 4 slots, `newest`
    // goes from 0 to 3, and age 1 is slot 0. The slot reused held the oldest window, which no
    // partition needs now.
    newest = (newest + history.size() - 1) % history.size();
    echoes = {};
    // Age 0 is the block still to come, which `process_within_block` adds itself.
    for (std::size_t age = 1; age < spectra.size(); ++age) {
        add_product(echoes, history[(newest + age) % history.size()], spectra[age]);
    }
}

}  // namespace lvx
