#include "bitmap/color_binding.h"

#include <cstdio>

#include "bitmap/marshal_forms.h"
#include "bitmap/value_class.h"

namespace lvx {
namespace {

using Component = Clamp<0, 255>;

void color_set_components(Object<Color> self, Arguments given) {
    self->red = from_script<Component>(given[0]);
    self->green = from_script<Component>(given[1]);
    self->blue = from_script<Component>(given[2]);
    self->alpha = given.size() > 3 ? from_script<Component>(given[3]) : 255;
}

Color color_load(Bytes bytes) { return loaded(color_from_form(bytes)); }

bool color_equal(const Color& self, VALUE other) {
    return is_kind_of(other, color_class) && self == from_script<Color>(other);
}

VALUE color_to_s(const Color& self) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", self.red, self.green, self.blue, self.alpha);
    return to_script(text);
}

}  // namespace

void define_color_class() {
    using Methods = ValueMethods<Color, color_set_components>;
    const ScriptClass<Color> color;
    Methods::declare<color_load, color_equal>(color);
    color.chaining_method<Methods::set>("set");
    color.method<color_to_s>("to_s");
    color.property<&Color::red, Component>("red");
    color.property<&Color::green, Component>("green");
    color.property<&Color::blue, Component>("blue");
    color.property<&Color::alpha, Component>("alpha");
}

}  // namespace lvx
