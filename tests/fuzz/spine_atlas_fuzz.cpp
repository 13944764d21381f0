// An atlas, and a skeleton that shows its pictures "white", "flag" and "turned" on regions and a mesh.
#include <cstdint>
#include <string>

#include "spine_drive.h"

namespace {

constexpr const char skeleton[] = R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
  "slots": [{"name": "a", "bone": "root", "attachment": "flag"}, {"name": "b", "bone": "root", "attachment": "turned"},
            {"name": "c", "bone": "root", "attachment": "mesh"}],
  "skins": [{"name": "default", "attachments": {
    "a": {"flag": {"width": 40, "height": 40, "rotation": 30}},
    "b": {"turned": {"width": 64, "height": 64}},
    "c": {"mesh": {"type": "mesh", "path": "white", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                   "vertices": [-20, 20, 20, 20, 20, -20, -20, -20], "triangles": [0, 1, 2, 2, 3, 0], "hull": 4}}}}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FixedPages pages;
    // The player reads the file into a string, which ends in a NUL.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto contents = lvx::spine_files::check_atlas(text);
    if (!contents || contents->pages == 0) return 0;
    spine::Atlas atlas(text.c_str(), static_cast<int>(text.size()), "", &pages, true);
    spine::AtlasAttachmentLoader attachments(&atlas);
    // The skeleton finds its pictures only in some atlases.
    if (!lvx::spine_files::check_json_skeleton(skeleton, contents->regions)) return 0;
    fuzz::play(spine::SkeletonJson(&attachments).readSkeletonData(skeleton));
    return 0;
}
