// The types that a bound function can take as parameters, and how a script value becomes each.
//
// Converting may run script code (`to_int`, `to_str`), which may raise, dispose an object or change a
// string. So it takes two steps: `hold` converts each argument in turn to something that needs no
// destructor; only then does `get`, which never runs script code, take pointers and references.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/runtime/script_object.h"

namespace lvx {

// All the arguments, unchecked, for a method that has several forms.
using Arguments = std::span<const VALUE>;

// An integer, limited to a range.
template <int Least, int Most>
struct Clamp {
    operator int() const { return value; }
    int value;
};

// The bytes of a String, NULs and all.
struct Bytes : std::span<char> {};

// Any object, as the text that its `to_s` gives.
struct AsText : std::string_view {};

template <class Parameter>
struct Argument;

// For parameters that are complete after the first step.
template <class T>
struct PlainArgument {
    using Held = T;
    static T get(const T& held) { return held; }
};

template <>
struct Argument<VALUE> : PlainArgument<VALUE> {
    static VALUE hold(VALUE value) { return value; }
};

// Flags take only `true`; any other value is false.
template <>
struct Argument<bool> : PlainArgument<bool> {
    static bool hold(VALUE value) { return value == Qtrue; }
};

template <>
struct Argument<int> : PlainArgument<int> {
    static int hold(VALUE value) {
        return is_fixnum(value) ? fixnum_value(value) : ruby_api.rb_num2long(value);
    }
};

template <int Least, int Most>
struct Argument<Clamp<Least, Most>> : PlainArgument<Clamp<Least, Most>> {
    static Clamp<Least, Most> hold(VALUE value) {
        return {std::clamp(Argument<int>::hold(value), Least, Most)};
    }
};

template <std::floating_point Real>
struct Argument<Real> : PlainArgument<Real> {
    static Real hold(VALUE value) { return static_cast<Real>(ruby_api.rb_num2dbl(value)); }
};

template <>
struct Argument<Bytes> {
    using Held = VALUE;
    static VALUE hold(VALUE value) { return ruby_api.rb_string_value(&value); }
    static Bytes get(VALUE string) { return {string_bytes(string)}; }
};

// UTF-8 text, up to its first NUL.
template <>
struct Argument<std::string_view> : Argument<Bytes> {
    static std::string_view get(VALUE string) {
        const std::span<char> bytes = string_bytes(string);
        return {bytes.begin(), std::ranges::find(bytes, '\0')};
    }
};

template <>
struct Argument<AsText> {
    using Held = VALUE;
    static VALUE hold(VALUE value) { return ruby_api.rb_obj_as_string(value); }
    static AsText get(VALUE string) { return {Argument<std::string_view>::get(string)}; }
};

template <class T>
struct Argument<Object<T>> : PlainArgument<Object<T>> {
    static Object<T> hold(VALUE value) { return Object<T>::checked(value); }
};

template <class T>
struct Argument<Live<T>> : Argument<Object<T>> {
    static Live<T> get(Object<T> object) {
        object.live();
        return {object};
    }
};

// A record, by reference or by value. Its object must not be disposed.
template <Scripted T>
struct Argument<T> : Argument<Object<T>> {
    static T& get(Object<T> object) { return object.live(); }
};

template <class T>
struct Argument<NilOr<T>> : PlainArgument<NilOr<T>> {
    static NilOr<T> hold(VALUE value) { return {value == Qnil ? Qnil : Object<T>::checked(value).value}; }
};

// An argument that may be left out; it makes the method variadic.
template <class T>
struct Argument<std::optional<T>> {
    using Held = std::optional<typename Argument<T>::Held>;
    static Held hold(VALUE value) { return Argument<T>::hold(value); }
    static std::optional<T> get(const Held& held) {
        return held ? std::optional<T>(Argument<T>::get(*held)) : std::nullopt;
    }
};

// Converts one value on the spot, for elements of arrays and the like. May run script code.
template <class Parameter>
decltype(auto) from_script(VALUE value) {
    return Argument<Parameter>::get(Argument<Parameter>::hold(value));
}

// Converts the elements of an Array, and makes an `Element` of each. A conversion may raise or change the
// array, so the results are gathered where the collector can free them; elements that are added meanwhile are
// left out.
template <class Parameter, class Element = Parameter>
std::vector<Element> elements_of(VALUE array) {
    const VALUE held = ruby_api.rb_ary_new();
    for (int i = 0, length = rarray_len(array); i < std::min(length, rarray_len(array)); ++i) {
        ruby_api.rb_ary_push(held, to_script(Argument<Parameter>::hold(rarray_ptr(array)[i])));
    }
    std::vector<Element> elements;
    for (int i = 0; i < rarray_len(held); ++i)
        elements.emplace_back(from_script<Parameter>(rarray_ptr(held)[i]));
    keep_alive(held);
    return elements;
}

// The same for an argument that is one String or an Array of them; anything else throws the type error.
inline std::vector<std::string> strings_of(VALUE given) {
    if (has_type(given, T_STRING)) return {std::string(from_script<std::string_view>(given))};
    if (!has_type(given, T_ARRAY)) throw TypeError("wrong argument type");
    return elements_of<std::string_view, std::string>(given);
}

}  // namespace lvx
