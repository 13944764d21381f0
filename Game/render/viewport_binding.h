#pragma once

#include "bitmap/color_binding.h"
#include "bitmap/tone_binding.h"
#include "host/runtime/binding.h"
#include "render/viewport.h"

namespace lvx {

inline VALUE viewport_class;
template <>
inline constexpr ScriptType script_type<Viewport>{viewport_class, "Viewport", "disposed viewport"};

void define_viewport_class();

namespace detail {

template <class T>
void set_viewport(Live<T> self, NilOr<Viewport> viewport) {
    self.keep("viewport", viewport.value);
    self->set_viewport(viewport.get());
}

}  // namespace detail

// `viewport` and `viewport=`, for a class with a `set_viewport`.
template <class T>
void declare_viewport_property(const ScriptClass<T>& klass) {
    klass.template hidden_getter<"viewport">("viewport");
    klass.template setter<detail::set_viewport<T>>("viewport");
}

// Gives the record's own colour and tone script objects, in the hidden variables "color" and "tone".
template <class T>
void keep_color_and_tone(Object<T> self) {
    self.keep("color", wrap(self->color).value);
    self.keep("tone", wrap(self->tone).value);
}

// `color=` copies its argument, `tone=` shares it. `when` says whether the getters answer after `dispose`.
template <When when, class T>
void declare_color_and_tone(const ScriptClass<T>& klass) {
    klass.template copied_property<&T::color, "color", when>("color");
    klass.template shared_property<&T::tone, "tone", when>("tone");
}

}  // namespace lvx
