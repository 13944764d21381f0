/*
 * Samples the gain curve at each frequency bin and transforms it back into filter taps. The
 * spectrum is real and symmetric, so the response is real and centred on index 0; rotating it by
 * half its length gives linear phase.
 */
#include "audio/mixing/equalizer.h"

#include <kissfft/kissfft.hh>

#include <cmath>

#include "audio/mixing/filter.h"

namespace lvx {
namespace {

// The frequency is at least 20 Hz, which is just above the first band.
float gain_at(float frequency, std::span<const float> gains) {
    // Three bands to the octave: with 32 gains, 1000 Hz falls on 17 and 2000 Hz on 20.
    const float place = (3 * std::log2(frequency / 1000) + 17) / 32 * gains.size();
    const auto band = static_cast<std::size_t>(place);
    if (band + 1 >= gains.size()) return gains.back();
    const float share = place - band;
    return gains[band + 1] * share + gains[band] * (1 - share);
}

}  // namespace

std::vector<float> prepare_equalizer(std::span<const float> gains) {
    if (gains.empty()) return {};
    const std::size_t size = Audio_Filter::partitions_for(gains.size()) * Audio_Filter::partition_size;
    const std::size_t half = size / 2;

    std::vector<std::complex<float>> spectrum(size), zero_phase(size);
    for (std::size_t bin = 0; bin <= half; ++bin) {
        const float frequency = static_cast<float>(bin) / half * (mix_rate / 2) + 20;
        // The remainder maps bin 0 onto itself rather than past the end.
        spectrum[bin] = spectrum[(size - bin) % size] = gain_at(frequency, gains);
    }
    kissfft<float>(size, true).transform(spectrum.data(), zero_phase.data());

    std::vector<float> taps(size);
    // Index 0 lands at `half`. The inverse transform does not scale, hence the division.
    for (std::size_t i = 0; i < size; ++i) taps[i] = zero_phase[(i + half) % size].real() / size;
    return taps;
}

}  // namespace lvx
