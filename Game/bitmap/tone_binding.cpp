#include "bitmap/tone_binding.h"

#include <cstdio>

#include "bitmap/value_class.h"

namespace lvx {
namespace {

ToneValue tone_load(Bytes bytes) { return loaded(tone_from_form(bytes)); }

// Unlike a colour, a tone raises when it is compared with something else.
bool tone_equal(const ToneValue& self, const ToneValue& other) { return self == other; }

// What the renderer takes, in script units.
VALUE tone_to_s(const ToneValue& self) {
    const auto shown = [](float shift) { return shift * 255.0; };
    const Tone& record = self.record();
    char text[64];
    std::snprintf(text, sizeof text, "(%f,%f,%f,%f)", shown(record.red), shown(record.green),
                  shown(record.blue), shown(record.gray));
    return to_script(text);
}

}  // namespace

void define_tone_class() {
    using Methods = ValueMethods<ToneValue, 0>;
    const ScriptClass<ToneValue> tone;
    Methods::declare<tone_load, tone_equal>(tone, "gray");
    tone.method<Methods::set>("set");
    tone.method<tone_to_s>("to_s");
}

}  // namespace lvx
