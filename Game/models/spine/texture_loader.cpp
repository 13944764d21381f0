#include "models/spine/texture_loader.h"

#include "models/spine/kit_text.h"

// The kit leaves this hook to the program. It is in a file that is linked anyway, because the linker has
// passed our library by the time the kit asks for it.
spine::SpineExtension* spine::getDefaultExtension() { return new spine::DefaultSpineExtension; }

namespace lvx {

void MyTextureLoader::load(spine::AtlasPage& page, const spine::String& path) {
    if (failure) return;
    try {
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->load(from_kit(path));
        page.width = bitmap->width;
        page.height = bitmap->height;
        page.setRendererObject(bitmap.release());
    } catch (...) {
        failure = std::current_exception();
    }
}

void MyTextureLoader::unload(void* texture) { delete static_cast<Bitmap*>(texture); }

void MyTextureLoader::check_pages() const {
    if (failure) std::rethrow_exception(failure);
}

}  // namespace lvx
