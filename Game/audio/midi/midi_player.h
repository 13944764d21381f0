#pragma once

#include "audio/mixing/player.h"

namespace lvx {

// A player of Standard MIDI Files, which always loop. Freeing it waits until the device is closed.
std::unique_ptr<Audio_Player> new_midi_player();

}  // namespace lvx
