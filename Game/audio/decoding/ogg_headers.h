#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace lvx {

// Whether the pages that hold the three Vorbis headers are whole and match their checksums, and the lengths
// in the comment header fit in it. stb_vorbis checks neither, and crashes on some files that are cut or
// damaged there. Leaves the file at its start.
bool has_intact_vorbis_headers(std::FILE* file);

// Gives each whole page the checksum of what it holds, as a file would have it that was damaged before its
// pages were written. Bytes that begin no page are passed over.
void sign_ogg_pages(std::span<std::uint8_t> file);

}  // namespace lvx
