// The value word of the runtime's Ruby 1.9, and the object layouts that we read in place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lvx {

enum class VALUE : std::uintptr_t {};
enum class ID : std::uintptr_t {};

inline constexpr VALUE Qfalse{0};
inline constexpr VALUE Qtrue{2};
inline constexpr VALUE Qnil{4};

// What `rb_type` answers and `rb_check_type` takes.
enum ValueType : int {
    T_FLOAT = 0x04,
    T_STRING = 0x05,
    T_ARRAY = 0x07,
    T_BIGNUM = 0x0A,
    T_DATA = 0x0C,
    T_SYMBOL = 0x14
};

inline constexpr int smallest_fixnum = -(1 << 30);
inline constexpr int largest_fixnum = (1 << 30) - 1;

constexpr bool is_fixnum(VALUE value) { return static_cast<std::uintptr_t>(value) & 1; }
constexpr int fixnum_value(VALUE value) { return static_cast<std::intptr_t>(value) >> 1; }
constexpr VALUE make_fixnum(int number) { return VALUE{static_cast<std::uintptr_t>(number) << 1 | 1}; }
constexpr VALUE make_symbol(ID id) { return VALUE{static_cast<std::uintptr_t>(id) << 8 | 0x0E}; }

namespace layout {

// Short strings and arrays live inside their object. The one flag bit means opposite things for the two.
inline constexpr std::uintptr_t array_is_embedded = 0x2000;
inline constexpr std::uintptr_t string_is_on_heap = 0x2000;

template <class Word>
Word& word(VALUE object, std::size_t index) {
    return reinterpret_cast<Word*>(object)[index];
}

inline std::uintptr_t flags(VALUE object) { return word<std::uintptr_t>(object, 0); }

}  // namespace layout

// Each of these needs an object of its type.

inline void*& rdata_ptr(VALUE data) { return layout::word<void*>(data, 4); }

inline double rfloat_value(VALUE number) { return layout::word<double>(number, 1); }

inline int rarray_len(VALUE array) {
    const std::uintptr_t flags = layout::flags(array);
    return flags & layout::array_is_embedded ? flags >> 15 & 3 : layout::word<std::uintptr_t>(array, 2);
}

// Valid only until script code runs again; converting an element may run some.
inline const VALUE* rarray_ptr(VALUE array) {
    const bool embedded = layout::flags(array) & layout::array_is_embedded;
    return embedded ? &layout::word<VALUE>(array, 2) : layout::word<VALUE*>(array, 4);
}

inline std::size_t rstring_len(VALUE string) {
    const std::uintptr_t flags = layout::flags(string);
    return flags & layout::string_is_on_heap ? layout::word<std::uintptr_t>(string, 2) : flags >> 14 & 31;
}

}  // namespace lvx
