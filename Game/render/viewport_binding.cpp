/*
 * Exposes viewports to scripts: `define_viewport_class` registers the methods, and the functions
 * before it serve those that need more than a field access. The rectangle, colour and tone are
 * shared between the native record and script objects, and hidden variables of the viewport hold
 * those objects.
 */
#include "render/viewport_binding.h"

#include "bitmap/device.h"
#include "host/runtime/game_window.h"
#include "host/runtime/rect.h"
#include "render/effect_binding.h"
#include "render/renderer.h"

namespace lvx {
namespace {

// No argument means the whole screen, one is a Rect, and four are x, y, width and height. Two,
// three or more than four raise.
RectData rect_of(Arguments given) {
    switch (given.size()) {
        case 0: return {0, 0, screen_width, screen_height};
        case 1: return from_script<RectData>(given[0]);
        case 4:
            return {from_script<int>(given[0]), from_script<int>(given[1]), from_script<int>(given[2]),
                    from_script<int>(given[3])};
        default: throw TypeError("wrong argument");
    }
}

void viewport_initialize(Object<Viewport> self, Arguments given) {
    const Object<RectData> rect = new_rect(rect_of(given));
    self.keep("rect", rect.value);
    self->init(rect.share());
    // After `init`, which replaces the colour and tone that the script objects have to share.
    keep_color_and_tone(self);
}

// Returns the path as it was given, or nil when saving fails. The name is converted first, so that
// a wrong argument raises before a picture is copied.
VALUE viewport_save_png(Live<Viewport> self, VALUE path) {
    const std::string_view name = from_script<std::string_view>(path);
    Bitmap picture;
    Renderer::copy_picture(self.live(), {0, 0, screen_width, screen_height}, picture);
    return save_texture_as_png(picture.texture(), name) ? path : Qnil;
}

Object<Bitmap> viewport_snap_to_bitmap(Viewport& self) {
    const Object<Bitmap> snapshot = new_bitmap();
    live_renderer().snap_viewport(self, *snapshot);
    return snapshot;
}

VALUE viewport_add_fast_layer(Live<Viewport> self, VALUE z, int blend_type) {
    // A second layer at the same z replaces the blend type of the first.
    self->fast_layers[from_script<int>(z)] = blend_type;
    return z;
}

VALUE viewport_remove_fast_layer(Live<Viewport> self, VALUE z) {
    // A z that has no layer is no error.
    self->fast_layers.erase(from_script<int>(z));
    return z;
}

}  // namespace

void define_viewport_class() {
    const ScriptClass<Viewport> viewport;
    viewport.chaining_method<viewport_initialize>("initialize");
    // `viewport_list` and the sprites hold the record's address, which a copy would not share.
    viewport.uncopyable();
    viewport.disposable();
    viewport.method<[](Viewport& self, Color color, int frames) { self.flash.start(color, frames); }>(
        "flash");
    viewport.method<[](Viewport& self) { self.flash.step(); }>("update");
    viewport.shared_property<&Viewport::rect, "rect">("rect");
    viewport.property<&Viewport::visible>("visible");
    viewport.property<&Viewport::z, int>("z");
    viewport.property<&Viewport::ox>("ox");
    viewport.property<&Viewport::oy>("oy");
    // The getters answer for a disposed viewport too.
    declare_color_and_tone<When::always>(viewport);
    declare_effect_methods(viewport);
    viewport.method<viewport_save_png>("save_png");
    viewport.method<viewport_snap_to_bitmap>("snap_to_bitmap");
    viewport.method<viewport_add_fast_layer>("add_fast_layer");
    viewport.method<viewport_remove_fast_layer>("remove_fast_layer");
    viewport.method<[](Viewport& self) { self.fast_layers.clear(); }>("clear_fast_layers");
}

}  // namespace lvx
