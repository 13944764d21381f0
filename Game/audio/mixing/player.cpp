/*
 * Takes a player's volume and pause state through one phase at a time, timed only by the `now`
 * that callers pass in. Starting a phase takes its first step at once; from then on `advance` acts
 * only when the time from `next_step` has come. Changes reach the sound when `set` calls `apply`
 * with the full controls.
 */
#include "audio/mixing/player.h"

namespace lvx {
namespace {

using namespace std::chrono_literals;

constexpr auto step_interval = 100ms;
constexpr auto fade_in_after_me = 1000ms;

}  // namespace

void Audio_Player::play(const std::wstring& path) {
    name = path;
    set(&Controls::paused, false);
    start(path);
}

void Audio_Player::stop() {
    name.reset();
    phase = Phase::steady;
    halt();
}

void Audio_Player::carry_on(int volume) {
    // While ducked, only the volume to return to changes, so the new one does not break the
    // silence early.
    if (is_ducked()) {
        fade_target = volume;
        return;
    }
    phase = Phase::steady;
    controls.paused = false;  // a fade-out may have cut an ME wait short
    set_volume(volume);
}

void Audio_Player::fade_out(std::chrono::milliseconds duration, AudioTime now) {
    fading_out = true;
    fade_target = volume();
    begin_fade(Phase::fade_out, duration, now);
}

void Audio_Player::wait_for_me(AudioTime now, bool me_sounds) {
    // When already ducked, the current volume is a lowered one, and storing it would lose the real
    // target.
    if (!is_ducked()) fade_target = volume();
    phase = Phase::me_wait;
    set_volume(0);
    step_me_wait(now, me_sounds);
}

std::optional<AudioTime> Audio_Player::next_step() const {
    return phase == Phase::steady ? std::nullopt : std::optional(last_step + step_interval);
}

void Audio_Player::advance(AudioTime now, bool me_sounds) {
    if (now < next_step().value_or(AudioTime::max())) return;
    if (phase == Phase::me_wait) {
        set(&Controls::paused, me_sounds);
        step_me_wait(now, me_sounds);
    } else {
        step_fade(now);
    }
}

void Audio_Player::begin_fade(Phase kind, std::chrono::milliseconds duration, AudioTime now) {
    phase = kind;
    fade_duration = duration;
    fade_start = now;
    step_fade(now);
}

void Audio_Player::step_fade(AudioTime now) {
    last_step = now;
    const auto elapsed = std::chrono::floor<std::chrono::milliseconds>(now - fade_start);
    if (elapsed < fade_duration) {
        // A fade-out from 80 over 400 ms gives 80 * 300 / 400 = 60 after 100 ms. A duration of
        // zero never gets here, so nothing is divided by it.
        set_volume(fade_target * (phase == Phase::fade_in ? elapsed : fade_duration - elapsed) /
                   fade_duration);
    } else if (phase == Phase::fade_in) {
        set_volume(fade_target);
        phase = Phase::steady;
    } else {
        set_volume(0);
        stop();
    }
}

void Audio_Player::step_me_wait(AudioTime now, bool me_sounds) {
    last_step = now;
    if (me_sounds) return;
    // Not applied here: the first step of the fade sends it along with volume 0.
    controls.paused = false;
    begin_fade(Phase::fade_in, fade_in_after_me, now);
}

}  // namespace lvx
