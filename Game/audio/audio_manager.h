#pragma once

#include <map>

#include "audio/mixing/wave_player.h"

namespace lvx {

// What a play call asks for, in a player's units.
struct Cue {
    std::wstring path;
    int volume = 100;
    int pitch = 100;
    int position = 0;
};

// Owns every player: one for each channel id that was ever played on, and the MIDI player.
// It has no lock and no thread; audio_service.h gives it both.
class AudioManager {
public:
    // The sounds that can be stopped and faded by their kind. The numbers are their channels.
    enum Kind { bgm = 1, bgs = 2, me = 3 };

    struct Platform {
        Mixer& mixer;
        SoundLibrary library;
        std::function<std::unique_ptr<Audio_Player>()> new_midi_player;
        std::function<AudioTime()> now;
    };

    explicit AudioManager(Platform platform) : platform(std::move(platform)) {}

    // The channel's player, stopped or not; null when there is none.
    Audio_WavePlayer* find(int id) const;
    // Plays once. A negative id stands for the lowest one without a player.
    void play(int id, const Cue& cue);

    void play_kind(Kind kind, const Cue& cue);
    void stop(Kind kind);
    void fade(Kind kind, std::chrono::milliseconds duration);
    int position(Kind kind) const;

    void play_se(const Cue& cue);
    void stop_se();

    // Ends and frees every player.
    void release();

    // When `advance` next has something to do for a fade or an ME wait.
    std::optional<AudioTime> next_step() const;
    void advance();

private:
    static constexpr int first_se_channel = 10;
    static constexpr int se_channels = 10;

    Audio_WavePlayer& prepare(int id, const Cue& cue, bool loop);
    void play_midi(const Cue& cue);
    void make_bgm_wait();
    Audio_Player* current(Kind kind) const;
    bool me_sounds() const;

    const Platform platform;
    std::map<int, std::unique_ptr<Audio_WavePlayer>> channels;
    std::unique_ptr<Audio_Player> midi;  // made for the first song
    bool bgm_is_wave = false;
    int se_channel_counter = 0;
};

}  // namespace lvx
