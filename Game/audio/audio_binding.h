#pragma once

#include "host/runtime/value.h"

namespace lvx {

// False for as long as the runtime's own `Audio` is in place.
inline VALUE audio_module = Qfalse;

void define_audio();

}  // namespace lvx
