// From a path to its sound. Large files are streamed from disk. Small ones are too, until the preloader
// has decoded them; from then on they stay in memory for the whole run.
#pragma once

#include <string>

#include "audio/decoding/sound_reader.h"

namespace lvx {

void start_preloader();

// Never decodes and never fails: a file that cannot be read is a sound of no length.
SoundSource get_audio_source(const std::wstring& path);

}  // namespace lvx
