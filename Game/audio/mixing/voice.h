#pragma once

#include <array>
#include <atomic>

#include "audio/decoding/miniaudio.h"
#include "audio/decoding/sound_reader.h"

namespace lvx {

// A sound on its way from some frame to its end, resampled to the mix rate.
class Voice {
public:
    // From the start, the sound is opened by the first `render`, which keeps that cost out of a play call.
    // From a later frame it is opened and sought elsewhere (seeker.h), and is silent until it is there.
    explicit Voice(SoundSource source, unsigned first_frame = 0);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    // These three are for any thread. The position counts frames of the source; while the voice looks for
    // its first frame, it is that frame.
    bool is_finished() const { return finished; }
    bool is_seeking() const { return landing && !landing->done; }
    unsigned position() const { return cursor; }

    // Fills `out`, with silence after the end. `speed` is in percent, and above 0.
    void render(std::span<StereoFrame> out, int speed, bool looping);

private:
    // What the seeking thread hands over.
    struct Landing {
        std::unique_ptr<SoundReader> reader;
        bool found = false;
        std::atomic<bool> done = false;
    };

    bool open();
    bool refill(bool looping);

    SoundSource source;
    const std::shared_ptr<Landing> landing;
    bool landed = false;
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
