// Sounds that are held in memory, ready to play.
#pragma once

#include <vector>

#include "audio/decoding/sound_reader.h"

namespace lvx {

SoundSource decoded_sound(std::vector<StereoFrame> frames, unsigned sample_rate);

// The same sound, decoded whole. One that would fill too much memory is given back as it is.
SoundSource preload(const SoundSource& source);

}  // namespace lvx
