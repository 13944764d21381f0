// Pixel work done the plain way, on Strings that hold four bytes to a pixel.
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "bitmap/color.h"
#include "runtime/bench.h"

namespace {

// The blend's formula for every pixel, with no case set apart.
VALUE plain_blt(VALUE, VALUE target, VALUE source, VALUE opacity_value) {
    lvx::Color* const under = reinterpret_cast<lvx::Color*>(StringValuePtr(target));
    const lvx::Color* const over = reinterpret_cast<lvx::Color*>(StringValuePtr(source));
    const long count = std::min(RSTRING_LEN(target), RSTRING_LEN(source)) / sizeof(lvx::Color);
    const int opacity = NUM2INT(opacity_value);
    for (long i = 0; i < count; ++i) {
        const int front = over[i].alpha * opacity / 255;
        const int back = (255 - front) * under[i].alpha / 255;
        const int alpha = front + back;
        if (alpha == 0) continue;
        under[i].blue = (front * over[i].blue + back * under[i].blue) / alpha;
        under[i].green = (front * over[i].green + back * under[i].green) / alpha;
        under[i].red = (front * over[i].red + back * under[i].red) / alpha;
        under[i].alpha = alpha;
    }
    return Qnil;
}

// Every pixel opaque black, four to an aligned store. Neither the C library's memset nor a plain loop, which
// the compiler leaves unvectorised here, is as quick as that, and either would let a slow fill pass.
VALUE plain_fill(VALUE, VALUE target) {
    auto* pixel = reinterpret_cast<std::uint32_t*>(StringValuePtr(target));
    std::uint32_t* const end = pixel + RSTRING_LEN(target) / sizeof(std::uint32_t);
    for (; pixel < end && reinterpret_cast<std::uintptr_t>(pixel) % sizeof(__m128i) != 0; ++pixel) {
        *pixel = 0xFF000000;
    }
    const __m128i black = _mm_set1_epi32(static_cast<int>(0xFF000000));
    for (; end - pixel >= 4; pixel += 4) _mm_store_si128(reinterpret_cast<__m128i*>(pixel), black);
    std::fill(pixel, end, 0xFF000000);
    return Qnil;
}

const bench::Extension extension([](VALUE module) {
    rb_define_module_function(module, "plain_blt", plain_blt, 3);
    rb_define_module_function(module, "plain_fill", plain_fill, 1);
});

}  // namespace
