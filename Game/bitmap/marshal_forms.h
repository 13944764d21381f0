// The strings that `Color#_dump` and `Tone#_dump` write and `_load` reads. The long form, four doubles in
// script units, is the one that keeps fractions and that the editor writes; the short forms are those of
// older saves: four bytes of a colour's pixel, four floats of a tone's record.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "bitmap/components.h"

namespace lvx {

using LongForm = std::array<char, 32>;

LongForm long_form(const ComponentValues& values);

// Nothing when the string is too short for the form that its length asks for.
std::optional<ColorValue> color_from_form(std::span<const char> bytes);
std::optional<ToneValue> tone_from_form(std::span<const char> bytes);

}  // namespace lvx
