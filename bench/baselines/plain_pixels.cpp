// Pixel work done the plain way, on Strings that hold four bytes to a pixel.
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

// Every pixel opaque black, in a loop that the compiler turns into wide stores. The C library's memset is
// slower than that here, and would make a slow fill look fast.
VALUE plain_fill(VALUE, VALUE target) {
    auto* const pixels = reinterpret_cast<std::uint32_t*>(StringValuePtr(target));
    const long count = RSTRING_LEN(target) / sizeof(std::uint32_t);
    for (long i = 0; i < count; ++i) pixels[i] = 0xFF000000;
    return Qnil;
}

const bench::Extension extension([](VALUE module) {
    rb_define_module_function(module, "plain_blt", plain_blt, 3);
    rb_define_module_function(module, "plain_fill", plain_fill, 1);
});

}  // namespace
