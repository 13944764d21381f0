/*
 * Packs volume, pitch and pan into controller messages, with the status in the low byte and the
 * two data bytes above it.
 */
#include "audio/midi/midi_controls.h"

#include <algorithm>
#include <utility>

namespace lvx {
namespace {

enum Controller {
    modulation = 1,
    data_coarse = 6,
    channel_volume = 7,
    channel_pan = 10,
    data_fine = 38,
    parameter_fine = 100,
    parameter_coarse = 101,
};

constexpr int coarse_tuning = 2, no_parameter = 127;

}  // namespace

std::vector<std::uint32_t> MidiControls::apply_controls(const Values& wanted) {
    std::vector<std::uint32_t> messages;
    const auto on_every_channel = [&](std::initializer_list<std::pair<Controller, int>> changes) {
        for (int channel = 0; channel < 16; ++channel) {
            for (const auto& [controller, value] : changes) {
                messages.push_back(0xB0 | channel | controller << 8 | value << 16);
            }
        }
    };

    // `applied` is empty before the first call, so that call sends the three values whatever they
    // are.
    if (std::exchange(applied, wanted) != wanted) {
        // Pitch 150 gives 7 semitones up and 50 gives 7 down. The division truncates, so 107 gives
        // 0.
        const int semitones = (wanted.pitch - 100) * 7 / 50;
        on_every_channel({{channel_volume, std::min(wanted.volume * 127 / 100, 127)}});
        // The first pair selects the parameter, and the data then sets it around a centre of 64.
        // The last pair deselects it, so that data entry in the song itself leaves the tuning
        // alone.
        on_every_channel({{parameter_fine, coarse_tuning},
                          {parameter_coarse, 0},
                          {data_coarse, 64 + semitones},
                          {data_fine, 0},
                          {parameter_fine, no_parameter},
                          {parameter_coarse, no_parameter}});
        on_every_channel({{channel_pan, (wanted.pan + 100) * 127 / 200}});
    }
    on_every_channel({{modulation, 16}});
    return messages;
}

}  // namespace lvx
