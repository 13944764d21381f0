/*
 * Decides which player sounds on which channel, and how music, ambient sound, jingles and effects
 * affect each other. Wave sounds get a player for each channel, and a MIDI song uses one separate
 * player, so `bgm_is_wave` says which of the two is the BGM. Play calls prepare a player, arrange
 * any wait of the BGM for an ME, and then connect it to the mixer. Fades and waits move on only
 * when `advance` is called.
 */
#include "audio/audio_manager.h"

#include <string_view>

namespace lvx {
namespace {

// Without a dot rfind gives npos, npos + 1 wraps to 0, and the whole path is compared.
bool is_midi_name(std::wstring_view path) { return path.substr(path.rfind(L'.') + 1) == L"mid"; }

}  // namespace

Audio_WavePlayer* AudioManager::find(int id) const {
    const auto found = channels.find(id);
    return found == channels.end() ? nullptr : found->second.get();
}

void AudioManager::play(int id, const Cue& cue) {
    if (id >= 0) return prepare(id, cue, false).connect(platform.mixer);

    int free_id = 0;
    // The map is sorted, so the first gap is the lowest free id: with 0, 1 and 3 taken the loop
    // stops at 2.
    for (auto taken = channels.begin(); taken != channels.end() && taken->first == free_id; ++taken) {
        ++free_id;
    }
    // Like everything else that is asked of a negative id, the pitch reaches no player.
    play(free_id, {cue.path, cue.volume});
}

// A looping sound that plays already goes on, so that a game can ask for its music again after a menu.
Audio_WavePlayer& AudioManager::prepare(int id, const Cue& cue, bool loop) {
    Audio_WavePlayer* player = find(id);
    if (loop && player && player->is_playing(cue.path) && !player->has_faded_out()) {
        player->carry_on(cue.volume);
    } else {
        // Replaces and frees the channel's former player, so no pointer to it may be kept across
        // this call.
        player = (channels[id] = std::make_unique<Audio_WavePlayer>(platform.library)).get();
        player->play(cue.path);
        player->set_volume(cue.volume);
        player->set_loop(loop);
    }
    player->set_pitch(cue.pitch);
    // 0 means no seek, which lets music that carries on keep its place.
    if (cue.position != 0) player->seek(cue.position);
    return *player;
}

void AudioManager::play_kind(Kind kind, const Cue& cue) {
    if (kind == bgm) {
        // Set before anything else, because `current` relies on it to pick the player. The other
        // sort of player is stopped next, or two songs would sound together.
        bgm_is_wave = !is_midi_name(cue.path);
        if (Audio_Player* other = bgm_is_wave ? midi.get() : find(bgm)) other->stop();
        if (!bgm_is_wave) return play_midi(cue);
    }
    Audio_WavePlayer& player = prepare(kind, cue, kind != me);
    // Arranged before the player is connected, so the mixer does not get a BGM that should still
    // be waiting. A new ME makes the BGM that is playing wait in the same way.
    if (kind != bgs) make_bgm_wait();
    player.connect(platform.mixer);
}

void AudioManager::play_midi(const Cue& cue) {
    if (!midi) midi = platform.new_midi_player();
    // The same song is not started over; it only takes the new volume and pitch.
    if (!midi->is_playing(cue.path)) {
        midi->stop();
        midi->play(cue.path);
    }
    midi->carry_on(cue.volume);
    midi->set_pitch(cue.pitch);
    make_bgm_wait();
}

// An ME that has ended by itself is still current: music that is played after it fades in.
void AudioManager::make_bgm_wait() {
    if (current(me) && current(bgm)) current(bgm)->wait_for_me(platform.now(), me_sounds());
}

void AudioManager::stop(Kind kind) {
    if (Audio_Player* player = current(kind)) player->stop();
}

void AudioManager::fade(Kind kind, std::chrono::milliseconds duration) {
    if (Audio_Player* player = current(kind)) player->fade_out(duration, platform.now());
}

int AudioManager::position(Kind kind) const {
    const Audio_WavePlayer* player = find(kind);
    // Gives 0 for a MIDI song and for a stopped sound, since the wave player is not the current
    // one then.
    return player && player == current(kind) ? player->position() : 0;
}

void AudioManager::play_se(const Cue& cue) {
    play(first_se_channel + se_channel_counter, cue);
    // Effects take channels 10 to 19 in turn. After 19 the counter goes from 9 back to 0, so the
    // eleventh effect replaces the first, even if that still sounds.
    se_channel_counter = (se_channel_counter + 1) % se_channels;
}

void AudioManager::stop_se() {
    for (int id = first_se_channel; id < first_se_channel + se_channels; ++id) {
        if (Audio_Player* player = find(id)) player->stop();
    }
}

void AudioManager::release() {
    channels.clear();
    midi.reset();
}

std::optional<AudioTime> AudioManager::next_step() const {
    std::optional<AudioTime> earliest;
    for (const Kind kind : {me, bgm, bgs}) {
        const std::optional<AudioTime> due = current(kind) ? current(kind)->next_step() : std::nullopt;
        if (due && (!earliest || due < earliest)) earliest = due;
    }
    return earliest;
}

void AudioManager::advance() {
    for (const Kind kind : {me, bgm, bgs}) {
        // Each current player is advanced, not just the one that was due. One time step can
        // therefore serve several fades.
        if (Audio_Player* player = current(kind)) player->advance(platform.now(), me_sounds());
    }
}

Audio_Player* AudioManager::current(Kind kind) const {
    Audio_Player* const player = kind == bgm && !bgm_is_wave ? midi.get() : find(kind);
    return player && player->playing() ? player : nullptr;
}

// The wait watches the channel and not a player, so another ME simply prolongs it.
bool AudioManager::me_sounds() const { return find(me) && !find(me)->is_finished(); }

}  // namespace lvx
