#include "audio/mixing/voice.h"

#include <algorithm>
#include <utility>

#include "audio/mixing/seeker.h"

namespace lvx {

Voice::Voice(SoundSource sound, unsigned first_frame)
    : source(std::move(sound)),
      landing(first_frame > 0 ? std::make_shared<Landing>() : nullptr),
      cursor(first_frame) {
    ma_linear_resampler_config config = ma_linear_resampler_config_init(ma_format_f32, 2, mix_rate, mix_rate);
    config.lpfOrder = 0;
    if (ma_linear_resampler_init(&config, nullptr, &resampler) != MA_SUCCESS) throw std::bad_alloc();
    if (!landing) return;

    // A voice that is let go of costs the thread nothing before its turn, and stops its seek soon after.
    seek_elsewhere([source = source, first_frame, wanted = std::weak_ptr(landing)](std::stop_token stop) {
        const auto unwanted = [&] { return stop.stop_requested() || wanted.expired(); };
        if (unwanted()) return;
        std::unique_ptr<SoundReader> reader;
        bool found = false;
        try {
            reader = source();
            if (reader) {
                reader->give_up_when(unwanted);
                found = reader->seek(first_frame);
                reader->give_up_when(nullptr);
            }
        } catch (...) {
            reader = nullptr;  // silence that ends
        }
        if (unwanted()) reader = nullptr;  // which may have given up anywhere
        if (const std::shared_ptr<Landing> landing = wanted.lock()) {
            landing->reader = std::move(reader);
            landing->found = found;
            landing->done = true;
        }
    });
}

Voice::~Voice() { ma_linear_resampler_uninit(&resampler, nullptr); }

void Voice::render(std::span<StereoFrame> out, int speed, bool looping) {
    if (!open()) {
        std::ranges::fill(out, StereoFrame{});
        return;
    }
    if (reader && std::exchange(resampler_speed, speed) != speed) {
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

// False while the reader is still being sought.
bool Voice::open() {
    if (landing && !landed) {
        if (!landing->done) return false;
        reader = std::move(landing->reader);
        at_end = !landing->found;
        landed = true;
    } else if (!reader && !finished) {
        reader = source();
    }
    return true;
}

// The resampler runs on over the seam of a loop, which therefore has no gap.
bool Voice::refill(bool looping) {
    std::size_t count = at_end ? 0 : reader->read(buffer);
    if (count == 0 && looping && reader->seek(0)) {
        cursor = 0;
        count = reader->read(buffer);
    }
    at_end = count == 0;
    // It also holds back one frame, which a silent one pushes out.
    if (at_end && !std::exchange(flushed, true)) buffer[count++] = {};
    unread = std::span(buffer).first(count);
    return count > 0;
}

}  // namespace lvx
