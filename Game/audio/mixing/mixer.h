#pragma once

#include <condition_variable>
#include <stop_token>
#include <vector>

#include "audio/mixing/sound_engine.h"

namespace lvx {

// Sums the sound of all players for the one output device.
class Mixer {
public:
    // The engine is heard until it has nothing more to give, or its player lets go of it.
    void add(std::weak_ptr<SoundEngine> engine);

    // These two are for the thread that feeds the device; the wait is false if it was stopped first.
    bool wait_for_first_sound(std::stop_token stop);
    void render(std::span<StereoFrame> out);

private:
    std::mutex mutex;
    std::condition_variable_any added;
    std::vector<std::weak_ptr<SoundEngine>> newcomers;
    std::vector<std::weak_ptr<SoundEngine>> engines;  // the rendering thread's own
};

}  // namespace lvx
