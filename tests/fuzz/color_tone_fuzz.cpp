// The marshalled forms of Color and Tone, as `_load` reads them from a saved game.
#include <cmath>
#include <cstdint>
#include <span>

#include "bitmap/marshal_forms.h"

using namespace lvx;

namespace {

bool within(float value, float least) { return value >= least && value <= 1; }

template <class Value>
bool in_range(const Value& value, double least_of_three, double least_of_fourth) {
    for (std::size_t i = 0; i < 4; ++i) {
        const double number = value[i].value;
        if (!std::isfinite(number) || number < (i < 3 ? least_of_three : least_of_fourth) || number > 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<ColorValue> color = color_from_form(bytes)) {
        if (!in_range(*color, 0, 0)) __builtin_trap();
        // What `_dump` writes loads as the same colour.
        if (color_from_form(long_form(color->script_values())) != color) __builtin_trap();
    }
    if (const std::optional<ToneValue> tone = tone_from_form(bytes)) {
        // The renderer takes a tone as it is, so every load gives one within the ranges.
        const Tone& record = tone->record();
        if (!within(record.red, -1) || !within(record.green, -1) || !within(record.blue, -1) ||
            !within(record.gray, 0) || !in_range(*tone, -255, 0)) {
            __builtin_trap();
        }
        if (tone_from_form(long_form(tone->script_values())) != tone) __builtin_trap();
    }
    return 0;
}
