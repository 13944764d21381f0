/*
 * Runs the atlas parser over the text and keeps what the skeleton checks need, the number of pages
 * and the names of the regions, turning a refusal into an empty answer.
 */
#include "models/spine/file_check.h"
#include "models/spine_format/atlas_text.h"

namespace lvx::spine_files {

std::optional<AtlasContents> check_atlas(std::string_view text) {
    try {
        const spine_format::AtlasText atlas = spine_format::read_atlas(text);
        AtlasContents contents{.pages = atlas.pages.size(), .regions = {}};
        for (const auto& region : atlas.regions) contents.regions.emplace(region.name);
        return contents;
    } catch (const Refused&) {
        return std::nullopt;
    }
}

}  // namespace lvx::spine_files
