#pragma once

#include <span>
#include <vector>

namespace lvx {

// The linear-phase response for a curve of gains, which delays the sound by half its length. With 32 gains
// they are third-octave bands, number 17 at 1000 Hz; any other count spreads over the same span.
std::vector<float> prepare_equalizer(std::span<const float> gains);

}  // namespace lvx
