#pragma once

#include <spine/spine.h>

#include <exception>

#include "bitmap/bitmap.h"

namespace lvx {

// Gives each page of an atlas a Bitmap as its renderer object, and frees it when the atlas goes.
class MyTextureLoader final : public spine::TextureLoader {
public:
    // Never throws, since the kit does not expect it to: a page that fails stays without a bitmap.
    void load(spine::AtlasPage& page, const spine::String& path) override;
    void unload(void* texture) override;

    // For when the kit has returned. Throws the error of the first page that failed.
    void check_pages() const;

private:
    std::exception_ptr failure;
};

// The picture that a region or mesh attachment shows a part of.
template <class Attachment>
Bitmap* page_bitmap(Attachment& attachment) {
    spine::AtlasPage* const page = static_cast<spine::AtlasRegion*>(attachment.getRendererObject())->page;
    return static_cast<Bitmap*>(page->getRendererObject());
}

}  // namespace lvx
