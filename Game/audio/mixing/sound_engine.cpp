/*
 * Carries a player's sound into the mixer's buffer. The player's calls change `settings` under the
 * mutex; `mix_into` copies them, unlocks, renders the voice, ramps the gain, runs the filters in
 * slot order and adds the clipped result to `out`. `last_gain` and `silent_frames` pass from block
 * to block without the lock, so only one thread at a time may mix.
 */
#include "audio/mixing/sound_engine.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "audio/mixing/voice.h"

namespace lvx {
namespace {

// A filter can make NaN, which must not reach the sum of all players.
float round_off(float x) {
    // The curve meets the constant below at 1.65, where 0.87 * 1.65 - 0.1 * 1.65^3 = 0.9862875.
    // NaN fails this comparison and so reaches the next line.
    if (std::abs(x) < 1.65f) return (0.87f * x - 0.1f * x * x * x) * 0.95f;
    return std::isnan(x) ? 0 : std::copysign(0.9862875f * 0.95f, x);
}

}  // namespace

void SoundEngine::play(SoundSource sound) {
    // Outside the lock, as `mix_into` never reads `source`; `seek` opens the sound again from it.
    source = std::move(sound);
    const std::scoped_lock lock(mutex);
    settings.voice = std::make_shared<Voice>(source);
}

void SoundEngine::stop() {
    const std::scoped_lock lock(mutex);
    settings.voice = nullptr;
}

void SoundEngine::set_controls(const Controls& controls) {
    const std::scoped_lock lock(mutex);
    const int last_pitch = std::exchange(settings.controls, controls).pitch;
    if (controls.pitch == 0) settings.controls.pitch = last_pitch;
}

void SoundEngine::set_looping(bool looping) {
    const std::scoped_lock lock(mutex);
    settings.looping = looping;
}

// The new voice takes the old one's place at once, so that nothing is heard from before the frame.
void SoundEngine::seek(unsigned frame) {
    if (is_finished()) return;
    auto voice = std::make_shared<Voice>(source, frame);
    const std::scoped_lock lock(mutex);
    // The voice may have ended since the first check, and must not come back. The old one is let
    // go after the lock, which was declared later and so is released first.
    if (has_voice()) settings.voice.swap(voice);
}

bool SoundEngine::has_voice() const { return settings.voice && !settings.voice->is_finished(); }

bool SoundEngine::is_finished() const {
    const std::scoped_lock lock(mutex);
    return !has_voice();
}

bool SoundEngine::is_seeking() const {
    const std::scoped_lock lock(mutex);
    return settings.voice && settings.voice->is_seeking();
}

unsigned SoundEngine::position() const {
    const std::scoped_lock lock(mutex);
    return has_voice() ? settings.voice->position() : 0;
}

void SoundEngine::set_filter(int slot, std::unique_ptr<Audio_Filter> filter) {
    const std::scoped_lock lock(mutex);
    // Also puts the intensity of the slot back to 100.
    if (is_slot(slot)) settings.filters[slot] = {std::move(filter)};
}

void SoundEngine::set_filter_intensity(int slot, int percent) {
    const std::scoped_lock lock(mutex);
    if (is_slot(slot) && settings.filters[slot].filter) settings.filters[slot].intensity = percent;
}

int SoundEngine::filter_intensity(int slot) const {
    const std::scoped_lock lock(mutex);
    return is_slot(slot) ? settings.filters[slot].intensity : 0;
}

bool SoundEngine::mix_into(std::span<StereoFrame> out) {
    std::unique_lock lock(mutex);
    // The copied pointers keep the voice and the filters alive if the player replaces them during
    // the mixing.
    const Settings now = settings;
    const bool finished = !has_voice();
    lock.unlock();

    std::array<StereoFrame, block_size> block{};
    const std::span frames = std::span(block).first(out.size());
    if (finished || now.controls.paused) {
        last_gain.reset();
        // The filters ring on.
        std::size_t tail = 0;
        // The filters run in series, so their tails add up: 1000 frames in all take three more
        // blocks of 400.
        for (const FilterSlot& slot : now.filters) tail += slot.filter ? slot.filter->tail() : 0;
        if (silent_frames >= tail) return !finished;
        silent_frames += frames.size();
    } else {
        silent_frames = 0;
        now.voice->render(frames, now.controls.pitch, now.looping);
        apply_gain(frames, now.controls);
    }

    for (const FilterSlot& slot : now.filters) {
        if (slot.filter) slot.filter->process(frames, slot.intensity / 100.0f);
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        out[i] += StereoFrame(round_off(frames[i].real()), round_off(frames[i].imag()));
    }
    return true;
}

// A change is spread over the block; as a step it would click.
void SoundEngine::apply_gain(std::span<StereoFrame> frames, const Controls& controls) {
    // Pan -100, 0 and 100 give angles of 0, 45 and 90 degrees: all in the real part, 0.707 of the
    // volume in both, all in the imaginary part.
    const float angle = (controls.pan / 100.0f + 1) * std::numbers::pi_v<float> / 4;
    const StereoFrame wanted = std::polar(controls.volume / 100.0f, angle);
    // With no last gain, at the start or after a pause, the block begins at the wanted gain.
    StereoFrame gain = std::exchange(last_gain, wanted).value_or(wanted);
    const StereoFrame step = (wanted - gain) / static_cast<float>(frames.size());
    for (StereoFrame& frame : frames) {
        gain += step;
        frame = {frame.real() * gain.real(), frame.imag() * gain.imag()};
    }
}

}  // namespace lvx
