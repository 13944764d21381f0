// What the script classes Color and Tone have in common: four components that keep their fractions, copied
// and marshalled by value.
#pragma once

#include <optional>

#include "bitmap/marshal_forms.h"
#include "host/runtime/binding.h"

namespace lvx {

// What `_load` makes of a marshalled form; throws when there is none.
template <class T>
T loaded(const std::optional<T>& form) {
    if (!form) throw RgssError("marshal data too short");
    return *form;
}

inline VALUE to_script(const ScriptNumber& number) {
    return number.integer ? to_script(static_cast<int>(number.value)) : to_script(number.value);
}

template <>
struct Argument<ScriptNumber> : PlainArgument<ScriptNumber> {
    static ScriptNumber hold(VALUE value) {
        if (is_fixnum(value)) return {double(fixnum_value(value)), true};
        return {ruby_api.rb_num2dbl(value), has_type(value, T_BIGNUM)};
    }
};

// T is a `Components`; `Fourth` is what the fourth component becomes when three are given. Every change goes
// through `written`, for a Color that stands for a pixel.
template <class T, int Fourth>
struct ValueMethods {
    static void initialize(Object<T> self, Arguments given) {
        if (given.empty()) {
            *self = T{};
            self.written();
        } else {
            set_components(self, given);
        }
    }

    static void set(Object<T> self, Arguments given) {
        check_arity(given.size(), 1, 4);
        if (given.size() == 1) {
            ruby_api.rb_check_type(given[0], T_DATA);
            *self = from_script<T>(given[0]);
            self.written();
        } else {
            set_components(self, given);
        }
    }

    static void initialize_copy(Object<T> self, VALUE source) {
        if (!check_copy(self.value, source)) return;
        *self = from_script<T>(source);
        self.written();
    }

    static VALUE dump(const T& self, VALUE /*level*/) {
        const LongForm form = long_form(self.script_values());
        return new_binary_string(form.data(), form.size());
    }

    template <std::size_t Index>
    static ScriptNumber component(const T& self) {
        return self[Index];
    }

    template <std::size_t Index>
    static void set_component(Object<T> self, ScriptNumber number) {
        self->set(Index, number);
        self.written();
    }

    // Declares everything but `set`, whose result differs between the two classes, and `to_s`.
    template <auto Load, auto Equal>
    static void declare(const ScriptClass<T>& klass, const char* fourth_name) {
        klass.template chaining_method<initialize>("initialize");
        klass.template chaining_method<initialize_copy>("initialize_copy");
        klass.template method<dump>("_dump");
        klass.template singleton_method<load<Load>>("_load");
        for (const char* name : {"==", "===", "eql?"}) klass.template method<Equal>(name);
        declare_component<0>(klass, "red");
        declare_component<1>(klass, "green");
        declare_component<2>(klass, "blue");
        declare_component<3>(klass, fourth_name);
    }

private:
    // Each component is stored as soon as it is converted, so a conversion that raises leaves those before
    // it.
    static void set_components(Object<T> self, Arguments given) {
        check_arity(given.size(), 3, 4);
        set_component<0>(self, from_script<ScriptNumber>(given[0]));
        set_component<1>(self, from_script<ScriptNumber>(given[1]));
        set_component<2>(self, from_script<ScriptNumber>(given[2]));
        set_component<3>(self, given.size() > 3 ? from_script<ScriptNumber>(given[3]) : ScriptNumber{Fourth});
    }

    template <std::size_t Index>
    static void declare_component(const ScriptClass<T>& klass, const char* name) {
        klass.template method<component<Index>>(name);
        klass.template setter<set_component<Index>>(name);
    }

    template <auto Load>
    static Object<T> load(VALUE klass, Bytes bytes) {
        return new_object_of<T>(klass, Load(bytes));
    }
};

}  // namespace lvx
