/*
 * Gives scripts the Color class, comparing by the exact fractions but printing through the
 * whole-number pixel.
 */
#include "bitmap/color_binding.h"

#include <cstdio>

#include "bitmap/value_class.h"

namespace lvx {
namespace {

ColorValue color_load(Bytes bytes) { return loaded(color_from_form(bytes)); }

bool color_equal(const ColorValue& self, VALUE other) {
    return is_kind_of(other, color_class) && self == from_script<ColorValue>(other);
}

// Fractions are cut off, so 12.7, 0, 0, 255 prints as "(12,0,0,255)". The longest text has 17
// characters and fits the buffer.
VALUE color_to_s(const ColorValue& self) {
    const Color pixel = self.record();
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", pixel.red, pixel.green, pixel.blue, pixel.alpha);
    return to_script(text);
}

}  // namespace

void define_color_class() {
    using Methods = ValueMethods<ColorValue, 255>;
    const ScriptClass<ColorValue> color;
    Methods::declare<color_load, color_equal>(color, "alpha");
    color.chaining_method<Methods::set>("set");
    color.method<color_to_s>("to_s");
}

}  // namespace lvx
