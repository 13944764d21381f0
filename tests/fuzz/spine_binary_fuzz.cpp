// A binary skeleton, read against the test rig's atlas and played.
#include <cstdint>
#include <vector>

#include "spine_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FixedPages pages;
    static spine::Atlas atlas(fuzz::rig_atlas, sizeof fuzz::rig_atlas - 1, "", &pages, true);
    spine::AtlasAttachmentLoader attachments(&atlas);
    // A copy of its own, so that a read past the end is seen.
    const std::vector<unsigned char> bytes(data, data + size);
    if (!lvx::spine_files::check_binary_skeleton(bytes, fuzz::rig_regions())) return 0;
    fuzz::play(
        spine::SkeletonBinary(&attachments).readSkeletonData(bytes.data(), static_cast<int>(bytes.size())));
    return 0;
}
