#pragma once

#include "host/runtime/argument.h"

namespace lvx {

// A parameter that is a Symbol, a String or whatever converts to one.
struct Name : std::string_view {};

template <>
struct Argument<Name> {
    using Held = VALUE;
    static VALUE hold(VALUE value) {
        return has_type(value, T_SYMBOL) ? ruby_api.rb_sym_to_s(value) : Argument<Bytes>::hold(value);
    }
    static Name get(VALUE string) { return {Argument<std::string_view>::get(string)}; }
};

inline bool is_symbol_or_string(VALUE value) {
    return has_type(value, T_SYMBOL) || has_type(value, T_STRING);
}

}  // namespace lvx
