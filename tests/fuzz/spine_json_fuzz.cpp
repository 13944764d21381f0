// A JSON skeleton, read against the test rig's atlas and played.
#include <cstdint>
#include <string>

#include "spine_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FixedPages pages;
    static spine::Atlas atlas(fuzz::rig_atlas, sizeof fuzz::rig_atlas - 1, "", &pages, true);
    spine::AtlasAttachmentLoader attachments(&atlas);
    // The player reads the file into a string, which ends in a NUL.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!lvx::spine_files::check_json_skeleton(text.c_str(), fuzz::rig_regions())) return 0;
    fuzz::play(spine::SkeletonJson(&attachments).readSkeletonData(text.c_str()));
    return 0;
}
