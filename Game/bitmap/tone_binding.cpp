#include "bitmap/tone_binding.h"

#include <cstdio>

#include "bitmap/marshal_forms.h"
#include "bitmap/value_class.h"

namespace lvx {
namespace {

float from_script_units(double value) { return static_cast<float>(value / 255.0); }
double to_script_units(float value) { return value * 255.0; }

template <float Tone::*Component>
int tone_component(const Tone& self) {
    return static_cast<int>(to_script_units(self.*Component));
}

template <float Tone::*Component>
void tone_set_component(Object<Tone> self, int value) {
    (*self).*Component = from_script_units(value);
    *self = self->clamped();
}

void tone_set_components(Object<Tone> self, Arguments given) {
    tone_set_component<&Tone::red>(self, from_script<int>(given[0]));
    tone_set_component<&Tone::green>(self, from_script<int>(given[1]));
    tone_set_component<&Tone::blue>(self, from_script<int>(given[2]));
    tone_set_component<&Tone::gray>(self, given.size() > 3 ? from_script<int>(given[3]) : 0);
}

Tone tone_load(Bytes bytes) { return loaded(tone_from_form(bytes)); }

// Unlike a colour, a tone raises when it is compared with something else.
bool tone_equal(const Tone& self, const Tone& other) { return self == other; }

VALUE tone_to_s(const Tone& self) {
    char text[64];
    std::snprintf(text, sizeof text, "(%f,%f,%f,%f)", to_script_units(self.red), to_script_units(self.green),
                  to_script_units(self.blue), to_script_units(self.gray));
    return to_script(text);
}

template <float Tone::*Component>
void declare_component(const ScriptClass<Tone>& tone, const char* name) {
    tone.method<tone_component<Component>>(name);
    tone.setter<tone_set_component<Component>>(name);
}

}  // namespace

void define_tone_class() {
    using Methods = ValueMethods<Tone, tone_set_components>;
    const ScriptClass<Tone> tone;
    Methods::declare<tone_load, tone_equal>(tone);
    tone.method<Methods::set>("set");
    tone.method<tone_to_s>("to_s");
    declare_component<&Tone::red>(tone, "red");
    declare_component<&Tone::green>(tone, "green");
    declare_component<&Tone::blue>(tone, "blue");
    declare_component<&Tone::gray>(tone, "gray");
}

}  // namespace lvx
