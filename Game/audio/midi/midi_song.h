#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lvx {

// A short message or a tempo change, laid out as a Windows MIDI stream takes it.
struct MidiStreamEvent {
    static constexpr std::uint32_t tempo = 1 << 24;

    std::uint32_t delta = 0;  // ticks since the event before
    std::uint32_t stream_id = 0;
    std::uint32_t message = 0;

    bool operator==(const MidiStreamEvent&) const = default;
};

// A Standard MIDI File with its tracks merged. It plays through once and then repeats for ever: from its
// loop marker, which is Control Change 111 on channel 1, or else from its start.
class MidiSong {
public:
    // Takes any bytes. A track ends where it stops making sense.
    explicit MidiSong(std::span<const std::uint8_t> file);

    std::uint16_t division() const { return time_division; }

    // Gives the events that follow `cursor`, which starts at 0, and moves it on. Fewer than fit only at the
    // end of a song that has nothing to repeat.
    std::size_t fill_buffer(std::span<MidiStreamEvent> buffer, std::size_t& cursor) const;

private:
    std::uint16_t time_division = 0;
    std::vector<MidiStreamEvent> events;  // the first pass, then one repeat
    std::size_t repeat_start = 0;
};

}  // namespace lvx
