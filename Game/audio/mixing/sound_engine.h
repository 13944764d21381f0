#pragma once

#include <array>
#include <mutex>
#include <optional>

#include "audio/mixing/filter.h"

namespace lvx {

class Voice;

// The way of one player's sound to the mixer: voice, volume, pan, filters, clipper.
//
// The mixer calls `mix_into`; everything else is for the player. The two share only the settings, which
// the mixer copies for each block, so that neither ever waits for the other's work.
class SoundEngine {
public:
    static constexpr int filter_slots = 8;
    static constexpr std::size_t block_size = Audio_Filter::partition_size;

    struct Controls {
        int volume = 100;  // in percent
        int pitch = 100;   // the play speed in percent; 0 is no speed, and leaves it as it was
        int pan = 0;       // -100 to 100
        bool paused = false;
    };

    void play(SoundSource sound);
    void stop();
    void set_controls(const Controls& controls);
    void set_looping(bool looping);
    void seek(unsigned frame);

    bool is_finished() const;
    // True while the voice looks for the frame of a seek: it is silent, and its position is that frame.
    bool is_seeking() const;
    unsigned position() const;

    // A slot that does not exist is ignored, and reads as 0. An empty one reads as 100 and stays so.
    void set_filter(int slot, std::unique_ptr<Audio_Filter> filter);
    void set_filter_intensity(int slot, int percent);
    int filter_intensity(int slot) const;

    // Adds up to `block_size` frames to `out`. False once there will never be anything to add again.
    bool mix_into(std::span<StereoFrame> out);

private:
    struct FilterSlot {
        std::shared_ptr<Audio_Filter> filter;
        int intensity = 100;
    };

    struct Settings {
        std::shared_ptr<Voice> voice;
        Controls controls;
        bool looping = false;
        std::array<FilterSlot, filter_slots> filters;
    };

    static bool is_slot(int slot) { return slot >= 0 && slot < filter_slots; }
    bool has_voice() const;
    void apply_gain(std::span<StereoFrame> frames, const Controls& controls);

    SoundSource source;
    mutable std::mutex mutex;
    Settings settings;

    // The mixer's own.
    std::optional<StereoFrame> last_gain;
    std::size_t silent_frames = 0;
};

}  // namespace lvx
