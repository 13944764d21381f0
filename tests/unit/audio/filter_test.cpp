/*
 * Compares the filter with a slow, plain convolution, and the equaliser's taps with the delay and
 * gains expected of them. filtered() runs a signal through a fresh filter in uneven pieces, while
 * gain_at() measures taps without running any sound.
 */
#include "audio/mixing/filter.h"

#include <doctest/doctest.h>

#include <numbers>
#include <numeric>

#include "audio/mixing/equalizer.h"
#include "signals.h"

using namespace lvx;

namespace {

Signal filtered(Signal signal, const std::vector<float>& taps, float wet = 1) {
    Audio_Filter filter(taps);
    // One round of lengths comes to 4095 frames, so the pieces of each round begin at new offsets;
    // the call of length 0 must change nothing.
    constexpr std::size_t lengths[] = {512, 1, 700, 0, 323, 2048, 511};
    std::span rest(signal);
    for (std::size_t call = 0; !rest.empty(); ++call) {
        const std::size_t count = std::min(rest.size(), lengths[call % std::size(lengths)]);
        filter.process(rest.first(count), wet);
        rest = rest.subspan(count);
    }
    return signal;
}

// The size of the taps' Fourier sum at one frequency: a single tap of 1 gives 1 everywhere.
double gain_at(const std::vector<float>& taps, double hertz) {
    std::complex<double> sum;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        sum += double{taps[i]} * std::polar(1.0, 2 * std::numbers::pi * hertz * i / mix_rate);
    }
    return std::abs(sum);
}

}  // namespace

TEST_CASE("the filter equals direct convolution with its first 8192 taps, in blocks of any length") {
    // Sparse, to keep the direct way short; long enough to go round the longest history.
    Signal input = noise(18'000);
    for (std::size_t i = 0; i < input.size(); ++i) input[i] *= i % 37 == 0;

    for (const auto& [count, wet] : {std::pair{1u, 1.0f}, {512, 0.0f}, {513, 0.25f}, {9000, 1.0f}}) {
        CAPTURE(count);
        std::vector<float> taps;
        for (const StereoFrame frame : noise(count)) taps.push_back(frame.real());
        // Leaves room for the tail of the last frame, as 17,999 + 8191 is still inside. The tail
        // is cut off before comparing.
        Signal expected(input.size() + 8192);
        for (std::size_t i = 0; i < input.size(); i += 37) {
            expected[i] += input[i] * (1 - wet);
            for (std::size_t j = 0; j < std::min(count, 8192u); ++j) {
                expected[i + j] += input[i] * taps[j] * wet;
            }
        }
        expected.resize(input.size());
        CHECK(distance(filtered(input, taps, wet), expected) < 1e-5);
    }
    // A filter without taps silences the sound, even when wet is 0.
    CHECK(filtered(input, {}, 0) == Signal(input.size()));
    CHECK(prepare_equalizer({}).empty());
}

TEST_CASE("a flat equaliser only delays the sound, by half its length") {
    for (const auto& [count, delay] : {std::pair{1, 256}, {32, 256}, {1025, 768}, {9000, 4096}}) {
        Signal expected = noise(5000);
        expected.insert(expected.begin(), delay, {});
        expected.resize(5000);
        CHECK(distance(filtered(noise(5000), prepare_equalizer(std::vector(count, 1.0f))), expected) < 1e-5);
    }
}

TEST_CASE("equaliser gains lie a third of an octave apart, with straight lines between them") {
    // Each gain equals its index, so a measured gain tells the place on the curve: 2000 Hz lies 3
    // above 1000 Hz, and 5657 Hz, half an octave above 4000 Hz at 23, gives 24.5.
    std::vector<float> gains(32);
    std::iota(gains.begin(), gains.end(), 0.0f);
    const std::vector<float> taps = prepare_equalizer(gains);
    // The curve is read 20 Hz above each frequency.
    for (const auto& [hertz, gain] : {std::pair{1000, 17.0}, {2000, 20.0}, {5657, 24.5}, {16'000, 29.0}}) {
        CHECK(gain_at(taps, hertz - 20) == doctest::Approx(gain).epsilon(0.01));
    }
}
