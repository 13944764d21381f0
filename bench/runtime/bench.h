// How a file adds to the script module Bench.
#pragma once

#include <ruby.h>

// Ruby takes these names for macros of its own.
#undef close
#undef read
#undef write
#undef Sleep

namespace bench {

// A constant of this type has `define` called with the module, once the interpreter has started. By then the
// player has not yet made its device.
struct Extension {
    explicit Extension(void (*define)(VALUE module));
};

// Defines a function without arguments that gives the integer that `Read` returns.
template <class Read>
void define_meter(VALUE module, const char* name, Read) {
    rb_define_module_function(
        module, name, +[](VALUE) -> VALUE { return LL2NUM(Read{}()); }, 0);
}

}  // namespace bench
