// The script methods of everything that can have a custom pass.
#pragma once

#include "bitmap/bitmap_binding.h"
#include "host/runtime/binding.h"
#include "render/effect_params.h"

namespace lvx {

namespace detail {

// Works for any T with an EffectParams member called `effect`. The methods only store values
// there; nothing reaches Direct3D until EffectParams::apply runs.
template <class T>
struct EffectMethods {
    static const char* name(const T& self) { return self.effect.name.c_str(); }
    static void set_name(T& self, std::string_view name) { self.effect.name = name; }

    // The chosen pass name stays; only the values go.
    static void clear_params(T& self) {
        self.effect.floats.clear();
        self.effect.textures.clear();
    }

    // Any other kind of value is not stored, and answered with nil.
    static VALUE set_param(T& self, std::string_view name, VALUE value) {
        if (is_kind_of(value, bitmap_class)) {
            // The map holds a shared pointer, so the Bitmap lives at least as long as its entry.
            // Floats and textures are separate maps: a name given first a number and then a bitmap
            // is kept in both.
            self.effect.textures[std::string(name)] = Object<Bitmap>{value}.share();
        } else if (is_fixnum(value) || has_type(value, T_FLOAT)) {
            const double number = is_fixnum(value) ? fixnum_value(value) : rfloat_value(value);
            self.effect.floats[std::string(name)] = static_cast<float>(number);
        } else {
            // An earlier value under this name stays.
            return Qnil;
        }
        return value;
    }
};

}  // namespace detail

template <class T>
void declare_effect_methods(const ScriptClass<T>& klass) {
    using Methods = detail::EffectMethods<T>;
    klass.template method<Methods::name>("effect_name");
    klass.template setter<Methods::set_name>("effect_name");
    klass.template method<Methods::clear_params>("clear_effect_params");
    klass.template method<Methods::set_param>("set_effect_param");
}

}  // namespace lvx
