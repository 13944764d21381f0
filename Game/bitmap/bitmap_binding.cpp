#include "bitmap/bitmap_binding.h"

#include "bitmap/color_binding.h"
#include "bitmap/device.h"
#include "host/runtime/binding.h"
#include "host/runtime/rect.h"

namespace lvx {
namespace {

void bitmap_initialize(Object<Bitmap> self, Arguments given) {
    VALUE first, second;
    if (ruby_api.rb_scan_args(given.size(), given.data(), "11", &first, &second) == 1) {
        self->load(from_script<std::string_view>(first));
    } else {
        const int width = from_script<int>(first);
        const int height = from_script<int>(second);
        self->create_texture(width, height);
    }
}

void bitmap_fill_rect(Bitmap& self, int x, int y, int width, int height, Color color) {
    const Pixels pixels = self.lock(Area::of({x, y, width, height}));
    const Area area = Area::of({x, y, width, height}).clipped(pixels.width, pixels.height);
    for (int row = area.top; row < area.bottom; ++row)
        std::fill_n(pixels.row(row) + area.left, area.width(), color);
}

Object<Color> bitmap_get_pixel(Bitmap& self, int x, int y) {
    const Pixels pixels = self.read();
    if (!pixels.origin) return new_object<Color>();
    const Color color = pixels.row(std::clamp(y, 0, pixels.height - 1))[std::clamp(x, 0, pixels.width - 1)];
    return new_object<Color>(color);
}

VALUE bitmap_save_png(Bitmap& self, VALUE path) {
    const std::string_view name = from_script<std::string_view>(path);
    return save_texture_as_png(self.texture(), name) ? path : Qnil;
}

}  // namespace

Object<Bitmap> new_bitmap() { return new_object<Bitmap>(); }

void define_bitmap_class() {
    const ScriptClass<Bitmap> bitmap;
    bitmap.chaining_method<bitmap_initialize>("initialize");
    bitmap.disposable();
    bitmap.getter<&Bitmap::width>("width");
    bitmap.getter<&Bitmap::height>("height");
    bitmap.method<bitmap_fill_rect>("fill_rect");
    bitmap.method<bitmap_get_pixel>("get_pixel");
    bitmap.method<bitmap_save_png>("save_png");
}

}  // namespace lvx
