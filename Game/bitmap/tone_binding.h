#pragma once

#include "bitmap/tone.h"
#include "host/runtime/script_object.h"

namespace lvx {

inline VALUE tone_class;
template <>
inline constexpr ScriptType script_type<Tone>{tone_class, "Tone"};

void define_tone_class();

}  // namespace lvx
