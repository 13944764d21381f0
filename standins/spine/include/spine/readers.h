// The readers of the two skeleton formats. Each answers new data that the caller owns and that the atlas
// must outlive, or null for a file that is cut, corrupt, of another version or short of a picture.
#pragma once

#include "spine/skeleton_data.h"

namespace spine {

struct AtlasAttachmentLoader {
    explicit AtlasAttachmentLoader(Atlas* atlas) : atlas(*atlas) {}

    Atlas& atlas;
};

class SkeletonJson {
public:
    explicit SkeletonJson(AtlasAttachmentLoader* loader) : atlas(loader->atlas) {}

    SkeletonData* readSkeletonData(const char* text);

private:
    Atlas& atlas;
};

class SkeletonBinary {
public:
    explicit SkeletonBinary(AtlasAttachmentLoader* loader) : atlas(loader->atlas) {}

    SkeletonData* readSkeletonData(const unsigned char* bytes, int length);

private:
    Atlas& atlas;
};

}  // namespace spine
