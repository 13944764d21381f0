/*
 * Gives the AudioManager its lock and a thread that sleeps until the next fade or wait step is
 * due. Other code reaches the manager through AudioLock, which wakes the thread when a call has
 * changed that time.
 */
#include "audio/audio_service.h"

#include <thread>

#include "audio/decoding/sound_cache.h"
#include "audio/midi/midi_player.h"
#include "audio/mixing/output_device.h"
#include "audio/mixing/seeker.h"

namespace lvx {
namespace {

struct AudioService {
    Mixer mixer;
    // The manager keeps a reference to the mixer, which is therefore declared first.
    AudioManager audio_manager{{mixer, get_audio_source, new_midi_player, std::chrono::steady_clock::now}};
    std::mutex mutex;
    std::condition_variable schedule_changed;
};

AudioService& service = *new AudioService;

// Takes the steps of every fade and ME wait.
[[noreturn]] void fade_thread() {
    // Waiting gives the lock up, and `advance` runs with it held again. An early wake-up does no
    // harm, as the due time is worked out anew.
    for (std::unique_lock lock(service.mutex);; service.audio_manager.advance()) {
        if (const std::optional<AudioTime> due = service.audio_manager.next_step()) {
            service.schedule_changed.wait_until(lock, *due);
        } else {
            service.schedule_changed.wait(lock);
        }
    }
}

}  // namespace

void init_audio() {
    start_preloader();
    start_output(service.mixer);
    std::thread(fade_thread).detach();
}

void stop_audio() {
    stop_seeking();
    stop_output();
}

AudioLock::AudioLock() : lock(service.mutex), next_step(service.audio_manager.next_step()) {}

AudioLock::~AudioLock() {
    // Without this a fade begun while nothing was due would never move, because the thread waits
    // with no time limit then.
    if (service.audio_manager.next_step() != next_step) service.schedule_changed.notify_one();
}

AudioManager* AudioLock::operator->() const { return &service.audio_manager; }

}  // namespace lvx
