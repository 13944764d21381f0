#pragma once

#include <array>
#include <atomic>

#include "audio/miniaudio.h"
#include "audio/sound_reader.h"

namespace lvx {

// A sound on its way from some frame to its end, resampled to the mix rate.
class Voice {
public:
    // From the start, the sound is opened by the first `render`, which keeps that cost out of a play call.
    // From a later frame it is opened here: finding the frame can take longer than the mixer has.
    explicit Voice(SoundSource source, unsigned first_frame = 0);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    // These two are for any thread. The position counts frames of the source.
    bool is_finished() const { return finished; }
    unsigned position() const { return cursor; }

    // Fills `out`, with silence after the end. `speed` is in percent, and above 0.
    void render(std::span<StereoFrame> out, int speed, bool looping);

private:
    bool refill(bool looping);

    SoundSource source;
    std::unique_ptr<SoundReader> reader;
    ma_linear_resampler resampler{};
    int resampler_speed = 0;
    std::array<StereoFrame, 512> buffer;
    std::span<StereoFrame> unread;
    bool at_end = false;
    bool flushed = false;
    std::atomic<unsigned> cursor;
    std::atomic<bool> finished = false;
};

}  // namespace lvx
