#pragma once

#include <cstdio>

#include "audio/decoding/sound_reader.h"

namespace lvx {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Streams Ogg Vorbis, WAVE, Wave64, FLAC or MP3, told by its contents. Null for anything else, or no file.
std::unique_ptr<SoundReader> open_decoder(File file);

}  // namespace lvx
