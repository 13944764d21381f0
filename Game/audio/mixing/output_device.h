#pragma once

#include "audio/mixing/mixer.h"

namespace lvx {

// Starts the thread that plays the mixer until `stop_output`. It opens the default device at the first
// sound. While there is none, sounds take their usual time unheard.
void start_output(Mixer& mixer);

// Closes the device and waits for the thread. The process must not end with the device open: the sound
// system's own threads could be killed while they hold a lock that another of them is waiting for.
void stop_output();

}  // namespace lvx
