/*
 * Passes engines from the threads that add them to the one that renders. `render` moves newcomers
 * into its own list under the lock and then mixes without it, so `add` does not wait for mixing.
 */
#include "audio/mixing/mixer.h"

#include <algorithm>

namespace lvx {

void Mixer::add(std::weak_ptr<SoundEngine> engine) {
    const std::scoped_lock lock(mutex);
    // Plays must not pile up here while the device is slow to ask.
    std::erase_if(newcomers, [](const auto& newcomer) { return newcomer.expired(); });
    newcomers.push_back(std::move(engine));
    added.notify_one();
}

bool Mixer::wait_for_first_sound(std::stop_token stop) {
    std::unique_lock lock(mutex);
    // The condition is tested before waiting, so an engine added earlier is not missed.
    return added.wait(lock, stop, [this] { return !newcomers.empty(); });
}

void Mixer::render(std::span<StereoFrame> out) {
    {
        const std::scoped_lock lock(mutex);
        engines.insert(engines.end(), newcomers.begin(), newcomers.end());
        newcomers.clear();
    }
    std::ranges::fill(out, StereoFrame{});
    while (!out.empty()) {
        const std::span block = out.first(std::min(out.size(), SoundEngine::block_size));
        std::erase_if(engines, [block](const auto& entry) {
            // Holding the engine here keeps it alive until its block is mixed, even if its player
            // lets go meanwhile.
            const std::shared_ptr<SoundEngine> engine = entry.lock();
            return !engine || !engine->mix_into(block);
        });
        out = out.subspan(block.size());
    }
}

}  // namespace lvx
