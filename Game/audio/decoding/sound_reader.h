#pragma once

#include <complex>
#include <functional>
#include <memory>
#include <span>

namespace lvx {

// The rate at which every sound is filtered, mixed and played.
inline constexpr int mix_rate = 44100;

// The left sample is the real part and the right one the imaginary part. An array of frames is thus
// interleaved stereo, and one complex FFT transforms both channels.
using StereoFrame = std::complex<float>;

// One pass through a sound, in stereo at the sound's own rate.
class SoundReader {
public:
    SoundReader() = default;
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;
    virtual ~SoundReader() = default;

    virtual unsigned sample_rate() const = 0;
    // The number of frames read; 0 at the end.
    virtual std::size_t read(std::span<StereoFrame> frames) = 0;
    // False when there is no such frame.
    virtual bool seek(unsigned frame) = 0;

    // For a seek that can take long: once the test holds, the reader touches its file no more, and reads as
    // at the end of the sound; it is then good for nothing else. The test is asked on the reading thread,
    // before each use of the file. Null takes it away.
    virtual void give_up_when(std::function<bool()> test) { static_cast<void>(test); }
};

// Opens a sound, on any thread and any number of times. Gives null for one that cannot be read.
using SoundSource = std::function<std::unique_ptr<SoundReader>()>;

}  // namespace lvx
