// The one audio manager and the threads around it, which last as long as the process; only the output to the
// device is ended before.
#pragma once

#include <mutex>

#include "audio/audio_manager.h"

namespace lvx {

void init_audio();

// Silences the player for good at shut-down: the device is closed and its thread has ended.
void stop_audio();

// The way to the manager, which the main thread shares with the fade thread. Nothing that can raise in a
// script may be called while one of these lives.
class AudioLock {
public:
    AudioLock();
    ~AudioLock();
    AudioManager* operator->() const;

private:
    std::scoped_lock<std::mutex> lock;
    std::optional<AudioTime> next_step;
};

}  // namespace lvx
