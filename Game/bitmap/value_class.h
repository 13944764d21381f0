// What the script classes Color and Tone have in common: four components, copied and marshalled by value.
#pragma once

#include <optional>

#include "host/runtime/binding.h"

namespace lvx {

// What `_load` makes of a marshalled form; throws when there is none.
template <class T>
T loaded(const std::optional<T>& form) {
    if (!form) throw RgssError("marshal data too short");
    return *form;
}

// `SetComponents` takes the three or four numbers that `initialize` and `set` accept.
template <class T, void (*SetComponents)(Object<T>, Arguments)>
struct ValueMethods {
    static void initialize(Object<T> self, Arguments given) {
        if (given.empty()) {
            *self = T{};
        } else {
            set_components(self, given);
        }
    }

    static void set(Object<T> self, Arguments given) {
        check_arity(given.size(), 1, 4);
        if (given.size() == 1) {
            ruby_api.rb_check_type(given[0], T_DATA);
            *self = from_script<T>(given[0]);
        } else {
            set_components(self, given);
        }
    }

    static void initialize_copy(Object<T> self, VALUE source) {
        if (check_copy(self.value, source)) *self = from_script<T>(source);
    }

    static VALUE dump(T self, VALUE /*level*/) { return new_binary_string(&self, sizeof self); }

    // Declares everything but `set`, whose result differs between the two classes.
    template <auto Load, auto Equal>
    static void declare(const ScriptClass<T>& klass) {
        klass.template chaining_method<initialize>("initialize");
        klass.template chaining_method<initialize_copy>("initialize_copy");
        klass.template method<dump>("_dump");
        klass.template singleton_method<load<Load>>("_load");
        for (const char* name : {"==", "===", "eql?"}) klass.template method<Equal>(name);
    }

private:
    static void set_components(Object<T> self, Arguments given) {
        check_arity(given.size(), 3, 4);
        SetComponents(self, given);
    }

    template <auto Load>
    static Object<T> load(VALUE klass, Bytes bytes) {
        return new_object_of<T>(klass, Load(bytes));
    }
};

}  // namespace lvx
