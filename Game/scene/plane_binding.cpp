/*
 * Binds planes to scripts on top of what drawables have in common. The hidden variables hold the
 * script objects whose data the native record uses.
 */
#include "scene/plane_binding.h"

#include "render/drawable_binding.h"
#include "scene/plane.h"

namespace lvx {

VALUE plane_class;
template <>
inline constexpr ScriptType script_type<Plane>{plane_class, "Plane", "disposed plane"};

namespace {

void plane_set_bitmap(Live<Plane> self, NilOr<Bitmap> bitmap) {
    self.keep("bitmap", bitmap.value);
    self->set_bitmap(bitmap.share());
}

void plane_initialize(Object<Plane> self, std::optional<NilOr<Viewport>> viewport) {
    init_drawable(self, viewport);
    // Or the getter would still return the bitmap from before a repeated `initialize`.
    self.keep("bitmap", Qnil);
    // After `init_drawable`, so that the objects wrap the colour and tone which the plane has from
    // then on.
    keep_color_and_tone(self);
}

}  // namespace

void define_plane_class() {
    const auto plane = define_drawable<Plane>();
    plane.chaining_method<plane_initialize>("initialize");
    plane.hidden_getter<"bitmap">("bitmap");
    plane.setter<plane_set_bitmap>("bitmap");
    plane.property<&Plane::ox>("ox");
    plane.property<&Plane::oy>("oy");
    // The plane's own zoom, for the tiles; `prepare_frame` overwrites the sprite's field of that
    // name.
    plane.property<&Plane::zoom_x>("zoom_x");
    plane.property<&Plane::zoom_y>("zoom_y");
    plane.property<&Plane::opacity, Opacity>("opacity");
    plane.property<&Plane::blend_type>("blend_type");
    // Unlike a sprite's, these getters do not answer after `dispose`.
    declare_color_and_tone<When::live>(plane);
}

}  // namespace lvx
