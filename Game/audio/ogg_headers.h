#pragma once

#include <cstdio>

namespace lvx {

// Whether the pages that hold the three Vorbis headers are whole and match their checksums, and the lengths
// in the comment header fit in it. stb_vorbis checks neither, and crashes on some files that are cut or
// damaged there. Leaves the file at its start.
bool has_intact_vorbis_headers(std::FILE* file);

}  // namespace lvx
