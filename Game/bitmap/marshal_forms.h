// The strings that `Color#_dump` and `Tone#_dump` write and `_load` reads, and the longer form that the
// editor writes: four doubles in script units.
#pragma once

#include <optional>
#include <span>

#include "bitmap/color.h"
#include "bitmap/tone.h"

namespace lvx {

// Nothing when the string is too short for the form that its length asks for.
std::optional<Color> color_from_form(std::span<const char> bytes);
std::optional<Tone> tone_from_form(std::span<const char> bytes);  // clamped

}  // namespace lvx
