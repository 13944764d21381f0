// A MIDI file: its tracks merged, then streamed as the player feeds the output, repeats included.
#include <cstdint>
#include <span>

#include "audio/midi/midi_song.h"

using namespace lvx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MidiSong song({data, size});
    static MidiStreamEvent buffer[511];
    std::size_t cursor = 0;
    // A song that repeats never runs dry.
    for (int fed = 0; fed < 64; ++fed) {
        const std::size_t count = song.fill_buffer(buffer, cursor);
        // The output takes a short message or a tempo; any other kind of event would make it read on
        // past the event, as for a long message.
        for (const MidiStreamEvent& event : std::span(buffer, count)) {
            if (event.stream_id != 0 || event.message >> 24 > 1) __builtin_trap();
        }
        if (count < std::size(buffer)) break;
    }
    return 0;
}
