// The marshalled forms of Color and Tone, as `_load` reads them from a saved game.
#include <cstdint>
#include <cstring>
#include <span>

#include "bitmap/marshal_forms.h"

using namespace lvx;

namespace {

bool within(float value, float least) { return value >= least && value <= 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<Color> color = color_from_form(bytes)) {
        // What `_dump` writes loads as the same colour.
        char dumped[sizeof(Color)];
        std::memcpy(dumped, &*color, sizeof dumped);
        if (color_from_form(dumped) != color) __builtin_trap();
    }
    if (const std::optional<Tone> tone = tone_from_form(bytes)) {
        // The renderer takes a tone as it is, so every load gives one within the ranges.
        if (!within(tone->red, -1) || !within(tone->green, -1) || !within(tone->blue, -1) ||
            !within(tone->gray, 0)) {
            __builtin_trap();
        }
        char dumped[sizeof(Tone)];
        std::memcpy(dumped, &*tone, sizeof dumped);
        if (tone_from_form(dumped) != tone) __builtin_trap();
    }
    return 0;
}
