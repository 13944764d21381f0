// What the script classes have in common whose objects wrap a Sprite or one of its subclasses.
#pragma once

#include <concepts>

#include "render/effect_binding.h"
#include "render/sprite.h"
#include "render/viewport_binding.h"

namespace lvx {

template <std::derived_from<Sprite> T>
struct StoredAs<T> {
    using Type = Sprite;
};

using Opacity = Clamp<0, 255>;

void register_drawable_class(VALUE klass);

// Whether the object is of any drawable class, and so can be taken as an Object<Sprite>.
bool is_drawable(VALUE object);

// Defines the class with its allocator, `clone`, `dup`, `dispose`, `disposed?`, and the properties
// `viewport`, `visible` and `z`.
template <std::derived_from<Sprite> T>
ScriptClass<T> define_drawable() {
    const ScriptClass<T> drawable;
    register_drawable_class(drawable.value);
    drawable.uncopyable();
    drawable.disposable();
    declare_viewport_property(drawable);
    drawable.template property<&Sprite::visible>("visible");
    drawable.template property<&Sprite::z, int>("z");
    return drawable;
}

// The start of a drawable's `initialize`: resets it, and attaches it to the viewport or to the screen.
template <std::derived_from<Sprite> T>
void init_drawable(Object<T> self, std::optional<NilOr<Viewport>> given) {
    const NilOr<Viewport> viewport = given.value_or(NilOr<Viewport>{});
    self.keep("viewport", viewport.value);
    self->init(viewport.get());
}

}  // namespace lvx
