/*
 * Builds script values and conversion errors by calling the runtime's entry points through
 * ruby_api.
 */
#include "host/runtime/script_value.h"

#include <charconv>

#include "host/runtime/script_error.h"

namespace lvx {

void throw_conversion_error(VALUE object, VALUE klass) {
    // An anonymous class has no name.
    const auto name_of = [](VALUE named) {
        const char* name = ruby_api.rb_class2name(named);
        return name ? name : "";
    };
    // Both names stay plain pointers, so no C++ string is held during the calls into the runtime.
    const char* given = name_of(ruby_api.rb_class_of(object));
    const char* expected = name_of(klass);
    throw TypeError(std::string("can't convert ") + given + " into " + expected);
}

VALUE new_binary_string(const void* bytes, std::size_t size) {
    return ruby_api.rb_str_new(static_cast<const char*>(bytes), size);
}

VALUE new_integer(long long number) {
    if (number >= smallest_fixnum && number <= largest_fixnum) return make_fixnum(number);
    // No entry point makes a Bignum, but the parser does.
    char digits[24]{};
    // The longest result, -9223372036854775808, takes 20 characters, so the zeroed array still
    // ends it with a NUL.
    std::to_chars(digits, digits + sizeof digits - 1, number);
    return ruby_api.rb_eval_string(digits);
}

VALUE evaluate(VALUE source) {
    const VALUE result = ruby_api.rb_eval_string(ruby_api.rb_string_value_ptr(&source));
    // The parser is given a bare pointer into the String, so the collector must find the String
    // until evaluation ends.
    keep_alive(source);
    return result;
}

}  // namespace lvx
