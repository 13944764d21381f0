// The checks that a Spine file passes before it is handed to the kit, in every build. The kit trusts what it
// reads, and a cut or corrupt file would make it read and write out of bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "models/spine/skeleton_check.h"

namespace lvx::spine_files {

struct AtlasContents {
    std::size_t pages = 0;
    RegionNames regions;
};

// None when the text is no atlas.
std::optional<AtlasContents> check_atlas(std::string_view text);

// Whether the kit may read the skeleton, whose attachments must find their pictures among `regions`.
bool check_binary_skeleton(std::span<const std::uint8_t> bytes, const RegionNames& regions);
bool check_json_skeleton(std::string_view text, const RegionNames& regions);

}  // namespace lvx::spine_files
