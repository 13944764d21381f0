#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <atomic>

#include "audio/midi/midi_song.h"

namespace lvx {

// One song on the first MIDI output device, which is held for as long as this lives.
class MidiStream {
public:
    // `buffer_done_event` is set whenever `feed` has work to do.
    MidiStream(const MidiSong& song, HANDLE buffer_done_event);
    MidiStream(const MidiStream&) = delete;
    MidiStream& operator=(const MidiStream&) = delete;
    ~MidiStream();

    // Sends the next buffer if the last one has been played. False when the song is over, or the device
    // fails.
    bool feed();

    // For use while `feed` succeeds.
    void set_paused(bool wanted);
    void send(std::uint32_t message);

private:
    static void CALLBACK midi_done_callback(HMIDIOUT, UINT message, DWORD_PTR self, DWORD_PTR, DWORD_PTR);
    HMIDIOUT output() const { return reinterpret_cast<HMIDIOUT>(stream); }

    const MidiSong& song;
    const HANDLE buffer_done_event;
    std::size_t cursor = 0;
    std::array<MidiStreamEvent, 511> event_buffer;
    MIDIHDR header{};
    HMIDISTRM stream = nullptr;
    bool prepared = false;
    bool started = false;
    bool paused = false;
    std::atomic<bool> buffer_in_flight = false;
};

}  // namespace lvx
