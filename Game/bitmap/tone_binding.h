/*
 * Ties ToneValue to its script class; `tone_class` stays zero until `define_tone_class` runs.
 */
#pragma once

#include "bitmap/components.h"
#include "host/runtime/script_object.h"

namespace lvx {

inline VALUE tone_class;
template <>
inline constexpr ScriptType script_type<ToneValue>{tone_class, "Tone"};

void define_tone_class();

}  // namespace lvx
