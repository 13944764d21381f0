// Questions about script values, and plain C++ values turned into them.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "host/runtime/ruby_api.h"

namespace lvx {

inline bool is_kind_of(VALUE object, VALUE klass) {
    return ruby_api.rb_obj_is_kind_of(object, klass) != Qfalse;
}
inline bool has_type(VALUE object, ValueType type) { return ruby_api.rb_type(object) == type; }

// Throws the type error "can't convert A into B".
[[noreturn]] void throw_conversion_error(VALUE object, VALUE klass);

inline void check_kind_of(VALUE object, VALUE klass) {
    if (!is_kind_of(object, klass)) throw_conversion_error(object, klass);
}

// Raises the runtime's argument-count error with the bound that was crossed.
inline void check_arity(int given, int least, int most) {
    if (given < least) ruby_api.raise_arity_error(least, given);
    if (given > most) ruby_api.raise_arity_error(most, given);
}

// The bytes of a String, NULs and all. Valid only until script code runs again.
inline std::span<char> string_bytes(VALUE string) {
    return {ruby_api.rb_string_value_ptr(&string), rstring_len(string)};
}

// A String of raw bytes, as opposed to text.
VALUE new_binary_string(const void* bytes, std::size_t size);

VALUE new_integer(long long number);

inline VALUE to_script(VALUE value) { return value; }
inline VALUE to_script(bool flag) { return flag ? Qtrue : Qfalse; }
inline VALUE to_script(int number) { return new_integer(number); }
inline VALUE to_script(unsigned number) { return new_integer(number); }
inline VALUE to_script(double number) { return ruby_api.rb_float_new(number); }
inline VALUE to_script(const char* text) { return ruby_api.rb_str_new_cstr(text); }
inline VALUE to_script(const std::string& text) { return to_script(text.c_str()); }

template <class T>
VALUE to_script(const std::optional<T>& value) {
    return value ? to_script(*value) : Qnil;
}

template <class Range>
VALUE new_array(Range&& items) {
    const VALUE array = ruby_api.rb_ary_new();
    for (const auto& item : items) ruby_api.rb_ary_push(array, to_script(item));
    return array;
}

// Keeps a value on the stack, where the collector finds it, up to this point.
template <class T>
void keep_alive(const T& value) {
    asm volatile("" : : "r"(&value) : "memory");
}

// Runs Ruby 1.9 source that we put together. It comes as a script String, made in a statement of its own,
// so that no C++ string is held when the source raises.
VALUE evaluate(VALUE source);

}  // namespace lvx
