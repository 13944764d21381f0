#pragma once

#include <cstdio>
#include <memory>

#include "audio/decoding/sound_reader.h"

namespace lvx {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class Mp3Index;

// Where the frames of an MP3 file lie, learnt by the first seek in it. Kept with the file and given to each
// decoder of it, only that first seek reads the whole file.
std::shared_ptr<Mp3Index> new_mp3_index();

// Streams Ogg Vorbis, WAVE, Wave64, FLAC or MP3, told by its contents. Null for anything else, or no file.
std::unique_ptr<SoundReader> open_decoder(File file, std::shared_ptr<Mp3Index> index = new_mp3_index());

}  // namespace lvx
