#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "audio/mixing/sound_engine.h"

namespace lvx {

using AudioTime = std::chrono::steady_clock::time_point;

// Plays one sound, and changes its volume over time: a fade, or the wait of the music for an ME.
// At most one of those runs, in steps of 100 ms that `advance` takes, so ending it never has to wait.
class Audio_Player {
public:
    using Controls = SoundEngine::Controls;

    virtual ~Audio_Player() = default;

    void play(const std::wstring& path);
    void stop();

    // From `play` to `stop`, even when the sound has ended by itself.
    bool playing() const { return name.has_value(); }
    bool is_playing(const std::wstring& path) const { return name == path; }
    bool has_faded_out() const { return fading_out; }

    int volume() const { return controls.volume; }
    int pitch() const { return controls.pitch; }
    int pan() const { return controls.pan; }
    void set_volume(int volume) { set(&Controls::volume, volume); }
    void set_pitch(int pitch) { set(&Controls::pitch, pitch); }
    void set_pan(int pan) { set(&Controls::pan, pan); }

    // For a play call that finds its sound playing: ends a fade-out, and makes for the new volume.
    void carry_on(int volume);
    // Ends by stopping the player.
    void fade_out(std::chrono::milliseconds duration, AudioTime now);
    // Falls silent at once and pauses at the first step; fades back in when the ME no longer sounds.
    void wait_for_me(AudioTime now, bool me_sounds);

    std::optional<AudioTime> next_step() const;
    void advance(AudioTime now, bool me_sounds);

private:
    enum class Phase { steady, fade_in, fade_out, me_wait };

    virtual void start(const std::wstring& path) = 0;
    virtual void halt() = 0;
    virtual void apply(const Controls& controls) = 0;

    template <class Value>
    void set(Value Controls::*control, Value value) {
        controls.*control = value;
        apply(controls);
    }

    bool is_ducked() const { return phase == Phase::me_wait || phase == Phase::fade_in; }
    void begin_fade(Phase kind, std::chrono::milliseconds duration, AudioTime now);
    void step_fade(AudioTime now);
    void step_me_wait(AudioTime now, bool me_sounds);

    std::optional<std::wstring> name;
    Controls controls;
    bool fading_out = false;

    Phase phase = Phase::steady;
    int fade_target = 0;  // where a fade-out starts, and what the other phases return to
    std::chrono::milliseconds fade_duration{};
    AudioTime fade_start;
    AudioTime last_step;
};

}  // namespace lvx
