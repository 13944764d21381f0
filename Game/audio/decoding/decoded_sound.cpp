/*
 * Keeps decoded frames in memory and hands out readers over them. A source made here can be called
 * many times: its readers share one read-only block of frames, and each has its own cursor.
 */
#include "audio/decoding/decoded_sound.h"

#include <algorithm>
#include <array>

namespace lvx {
namespace {

// A few kilobytes of FLAC or Vorbis can hold many minutes of near silence.
constexpr std::size_t most_preloaded_frames = 30 * mix_rate;

using Frames = std::shared_ptr<const std::vector<StereoFrame>>;

class MemoryReader final : public SoundReader {
public:
    MemoryReader(Frames frames, unsigned rate) : frames(std::move(frames)), rate(rate) {}

    unsigned sample_rate() const override { return rate; }

    std::size_t read(std::span<StereoFrame> out) override {
        // The cursor never passes the size, so the subtraction cannot wrap. With 1500 frames,
        // reads of 1024 give 1024, 476 and then 0.
        const std::size_t count = std::min(out.size(), frames->size() - cursor);
        std::copy_n(frames->begin() + cursor, count, out.begin());
        cursor += count;
        return count;
    }

    bool seek(unsigned frame) override {
        // The end itself is refused, so an empty sound cannot even seek to 0. A refused seek
        // leaves the cursor alone.
        if (frame >= frames->size()) return false;
        cursor = frame;
        return true;
    }

private:
    Frames frames;
    unsigned rate;
    std::size_t cursor = 0;
};

}  // namespace

SoundSource decoded_sound(std::vector<StereoFrame> frames, unsigned sample_rate) {
    // Growing by chunks leaves spare capacity, which would otherwise be held as long as the sound.
    frames.shrink_to_fit();
    const Frames shared = std::make_shared<std::vector<StereoFrame>>(std::move(frames));
    return [shared, sample_rate] { return std::make_unique<MemoryReader>(shared, sample_rate); };
}

SoundSource preload(const SoundSource& source) {
    const std::unique_ptr<SoundReader> reader = source();
    // A source that does not open becomes a sound without frames, not a null reader.
    if (!reader) return decoded_sound({}, mix_rate);

    std::vector<StereoFrame> frames;
    std::array<StereoFrame, 1024> chunk;
    while (const std::size_t count = reader->read(chunk)) {
        frames.insert(frames.end(), chunk.begin(), chunk.begin() + count);
        // The limit counts frames, not seconds: at half of mix_rate, 60 seconds still fit.
        if (frames.size() > most_preloaded_frames) return source;
    }
    return decoded_sound(std::move(frames), reader->sample_rate());
}

}  // namespace lvx
