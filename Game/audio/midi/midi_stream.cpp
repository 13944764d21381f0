/*
 * Plays a song through a Windows MIDI stream with a single buffer that is refilled each time it
 * comes back. `feed` fills and queues it, and the callback, on a thread of the system's, marks it
 * free and wakes the owner. `prepared` and `started` record how far the constructor got, so that
 * the destructor undoes just that much.
 */
#include "audio/midi/midi_stream.h"

#include <utility>

namespace lvx {

// The event array goes to the device as raw bytes, so each element must match a MIDIEVENT without
// parameters.
static_assert(sizeof(MidiStreamEvent) == offsetof(MIDIEVENT, dwParms));

MidiStream::MidiStream(const MidiSong& song, HANDLE buffer_done_event)
    : song(song), buffer_done_event(buffer_done_event) {
    if (midiOutGetNumDevs() == 0) return;  // not every WinMM survives being asked for a device it lacks
    UINT device_id = 0;
    if (midiStreamOpen(&stream, &device_id, 1, reinterpret_cast<DWORD_PTR>(midi_done_callback),
                       reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
        stream = nullptr;
        return;
    }
    // The time division can be set only while the stream is stopped, hence before the restart.
    MIDIPROPTIMEDIV time_div{sizeof time_div, song.division()};
    header.lpData = reinterpret_cast<char*>(event_buffer.data());
    header.dwBufferLength = header.dwBytesRecorded = sizeof event_buffer;
    prepared = midiStreamProperty(stream, reinterpret_cast<BYTE*>(&time_div),
                                  MIDIPROP_SET | MIDIPROP_TIMEDIV) == MMSYSERR_NOERROR &&
               midiOutPrepareHeader(output(), &header, sizeof header) == MMSYSERR_NOERROR;
    started = prepared && midiStreamRestart(stream) == MMSYSERR_NOERROR;
}

MidiStream::~MidiStream() {
    // The reset hands back a buffer that is still queued; one in the queue cannot be unprepared.
    if (started) midiOutReset(output());
    if (prepared) midiOutUnprepareHeader(output(), &header, sizeof header);
    if (stream) midiStreamClose(stream);
}

bool MidiStream::feed() {
    if (!started) return false;
    // Marked before the buffer is sent, since the callback may come before `midiStreamOut`
    // returns.
    if (buffer_in_flight.exchange(true)) return true;
    header.dwBytesRecorded = song.fill_buffer(event_buffer, cursor) * sizeof(MidiStreamEvent);
    return header.dwBytesRecorded > 0 && midiStreamOut(stream, &header, sizeof header) == MMSYSERR_NOERROR;
}

void MidiStream::set_paused(bool wanted) {
    if (std::exchange(paused, wanted) != wanted) paused ? midiStreamPause(stream) : midiStreamRestart(stream);
}

void MidiStream::send(std::uint32_t message) { midiOutShortMsg(output(), message); }

void CALLBACK MidiStream::midi_done_callback(HMIDIOUT, UINT message, DWORD_PTR self, DWORD_PTR, DWORD_PTR) {
    if (message != MOM_DONE) return;
    MidiStream& owner = *reinterpret_cast<MidiStream*>(self);
    // Copied first, so that the owner is not touched once the buffer is marked free.
    const HANDLE event = owner.buffer_done_event;
    owner.buffer_in_flight = false;
    SetEvent(event);
}

}  // namespace lvx
