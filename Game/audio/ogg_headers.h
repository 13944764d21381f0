#pragma once

#include <cstdio>

namespace lvx {

// Whether the pages that hold the three Vorbis headers are whole and match their checksums. stb_vorbis does
// not check that, and crashes on some files that are cut or damaged there. Leaves the file at its start.
bool has_intact_vorbis_headers(std::FILE* file);

}  // namespace lvx
