#pragma once

namespace lvx {

// Defines `Audio_Slot`, and `Audio.[]` when that module is ours.
void define_audio_slot();

}  // namespace lvx
