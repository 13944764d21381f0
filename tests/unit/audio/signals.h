/*
 * Makes repeatable test signals and measures how far two of them lie apart.
 */
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "audio/decoding/sound_reader.h"

namespace lvx {

using Signal = std::vector<StereoFrame>;

// The length is the seed: equal lengths give equal noise, which tests use to build an expected
// signal a second time.
inline Signal noise(std::size_t length) {
    std::minstd_rand random(length);
    std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
    Signal signal(length);
    for (StereoFrame& frame : signal) frame = {sample(random), sample(random)};
    return signal;
}

// The largest difference between two signals; infinite when their lengths differ.
inline float distance(std::span<const StereoFrame> a, std::span<const StereoFrame> b) {
    if (a.size() != b.size()) return INFINITY;
    float largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const float difference = std::abs(a[i] - b[i]);
        // A NaN stays the largest to the end, so a check against a bound fails.
        if (difference > largest || std::isnan(difference)) largest = difference;
    }
    return largest;
}

}  // namespace lvx
