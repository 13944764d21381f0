/*
 * Decodes a sound piece by piece and resamples it into the caller's blocks. `refill` reads up to
 * 512 source frames into `buffer`, and `unread` marks those the resampler has not taken yet, which
 * carry over to the next `render`. The voice finishes when a block cannot be filled.
 */
#include "audio/voice.h"

#include <algorithm>
#include <utility>

namespace lvx {

Voice::Voice(SoundSource sound, unsigned first_frame) : source(std::move(sound)), cursor(first_frame) {
    if (first_frame > 0) {
        reader = source();
        // A failed seek counts as the end, so without looping the voice gives only silence and
        // finishes.
        at_end = reader && !reader->seek(first_frame);
    }
    ma_linear_resampler_config config = ma_linear_resampler_config_init(ma_format_f32, 2, mix_rate, mix_rate);
    config.lpfOrder = 0;
    if (ma_linear_resampler_init(&config, nullptr, &resampler) != MA_SUCCESS) throw std::bad_alloc();
}

Voice::~Voice() { ma_linear_resampler_uninit(&resampler, nullptr); }

void Voice::render(std::span<StereoFrame> out, int speed, bool looping) {
    if (!reader && !finished) reader = source();
    if (reader && std::exchange(resampler_speed, speed) != speed) {
        // Both rates are scaled by 100 to keep the percentage whole: 44100 at speed 150 becomes
        // 6615000 against `mix_rate` * 100.
        ma_linear_resampler_set_rate(&resampler, reader->sample_rate() * speed, mix_rate * 100);
    }
    while (reader && !out.empty() && (!unread.empty() || refill(looping))) {
        ma_uint64 taken = unread.size(), made = out.size();
        ma_linear_resampler_process_pcm_frames(&resampler, unread.data(), &taken, out.data(), &made);
        unread = unread.subspan(taken);
        out = out.subspan(made);
        cursor += taken;
    }
    if (out.empty()) return;

    std::ranges::fill(out, StereoFrame{});
    reader.reset();
    finished = true;
}

// The resampler runs on over the seam of a loop, which therefore has no gap.
bool Voice::refill(bool looping) {
    std::size_t count = at_end ? 0 : reader->read(buffer);
    if (count == 0 && looping && reader->seek(0)) {
        cursor = 0;
        // Still 0 for an empty sound, which therefore ends even when looping.
        count = reader->read(buffer);
    }
    at_end = count == 0;
    // It also holds back one frame, which a silent one pushes out.
    if (at_end && !std::exchange(flushed, true)) buffer[count++] = {};
    unread = std::span(buffer).first(count);
    return count > 0;
}

}  // namespace lvx
