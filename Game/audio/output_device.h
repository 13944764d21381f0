#pragma once

#include "audio/mixer.h"

namespace lvx {

// Starts the thread that plays the mixer for the rest of the run. It opens the default device at the first
// sound. While there is none, sounds take their usual time unheard.
void start_output(Mixer& mixer);

}  // namespace lvx
