/*
 * Turns the bytes of a MIDI file into one flat list of stream events. The constructor reads the
 * header and has each track chunk decoded into events with absolute times, which are then merged
 * by time. The merged list is written out twice as deltas: once whole, then once more from the
 * loop point. `fill_buffer` copies from that list and wraps the caller's cursor to the start of
 * the second part, so a song can be shared and holds no playing position.
 */
#include "audio/midi/midi_song.h"

#include <algorithm>
#include <optional>

namespace lvx {
namespace {

constexpr std::uint32_t header_tag = 0x4D546864;  // "MThd"
constexpr std::uint32_t track_tag = 0x4D54726B;   // "MTrk"
constexpr std::uint8_t meta_event = 0xFF, end_of_track = 0x2F, set_tempo = 0x51;
// Status and controller number without the value byte, since the comparison is made before the
// value is read.
constexpr std::uint32_t loop_marker = 0xB0 | 111 << 8;

// Big-endian reading that never passes the end: it gives what there is, and remembers the lack.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : rest(bytes) {}

    bool is_intact() const { return intact; }
    // At the end this gives 0, which sends `next_event` to the channel message branch; the read
    // there fails and ends the track.
    std::uint8_t peek() const { return rest.empty() ? 0 : rest.front(); }

    std::span<const std::uint8_t> take(std::size_t count) {
        // Once lost, `intact` stays false, so callers can read several fields and test once
        // afterwards.
        intact = intact && count <= rest.size();
        const std::span taken = rest.first(std::min(count, rest.size()));
        rest = rest.subspan(taken.size());
        return taken;
    }

    std::uint32_t number(std::size_t size) {
        std::uint32_t value = 0;
        for (const std::uint8_t byte : take(size)) value = value << 8 | byte;
        return value;
    }

    // Seven bits a byte, highest first, with the top bit set on all but the last: 0x81 0x48 gives
    // 1 * 128 + 72 = 200. It ends on exhausted input too, because `number` then gives 0.
    std::uint32_t variable_length() {
        for (std::uint32_t value = 0;;) {
            const std::uint32_t byte = number(1);
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80) return value;
        }
    }

private:
    std::span<const std::uint8_t> rest;
    bool intact = true;
};

struct TrackEvent {
    std::uint32_t time = 0;
    std::optional<std::uint32_t> message;  // none for what the stream does not carry
    bool is_loop_marker = false;
};

class MidiTrack {
public:
    explicit MidiTrack(std::span<const std::uint8_t> bytes) : reader(bytes) {}

    std::optional<TrackEvent> next_event() {
        const std::uint32_t delta = reader.variable_length();
        // A sum that wrapped round would put later events before earlier ones in the sort, so the
        // track ends here instead.
        if (delta > UINT32_MAX - time) return std::nullopt;
        TrackEvent event;
        event.time = time += delta;
        const bool known = reader.peek() < 0xF0 ? read_channel_message(event) : read_system_event(event);
        return known && reader.is_intact() ? std::optional(event) : std::nullopt;
    }

private:
    bool read_channel_message(TrackEvent& event) {
        // A first byte below 0x80 is already data, and the status of the message before applies
        // again.
        const bool own_status = reader.peek() >= 0x80;
        if (own_status) running_status = reader.number(1);
        std::uint32_t message = running_status | reader.number(1) << 8;
        event.is_loop_marker = own_status && message == loop_marker;
        // Messages from 0xC0 to 0xDF, program change and channel pressure, have one data byte; the
        // others have two.
        if (running_status < 0xC0 || running_status >= 0xE0) message |= reader.number(1) << 16;
        event.message = message;
        // Still 0 when data comes before any status byte, which ends the track.
        return running_status != 0;
    }

    bool read_system_event(TrackEvent& event) {
        const std::uint32_t status = reader.number(1);
        if (status != meta_event && status != 0xF0 && status != 0xF7) return false;
        const std::uint32_t type = status == meta_event ? reader.number(1) : 0;
        const std::span data = reader.take(reader.variable_length());
        // Three bytes of microseconds per quarter note fill 24 bits and so stay clear of the tempo
        // flag: 07 A1 20 is 500000.
        if (type == set_tempo && data.size() >= 3) {
            event.message = MidiStreamEvent::tempo | ByteReader(data).number(3);
        }
        return type != end_of_track;
    }

    ByteReader reader;
    std::uint8_t running_status = 0;
    std::uint32_t time = 0;
};

// In time order; at one tick, in the order of their tracks.
std::vector<TrackEvent> merge_tracks(ByteReader chunks, unsigned track_count) {
    std::vector<TrackEvent> merged;
    // A chunk cut short by the end of the file is still decoded as far as it goes; the loop stops
    // after it.
    for (; track_count > 0 && chunks.is_intact(); --track_count) {
        chunks.take(4);
        MidiTrack track(chunks.take(chunks.number(4)));
        while (const std::optional<TrackEvent> event = track.next_event()) merged.push_back(*event);
    }
    std::ranges::stable_sort(merged, {}, &TrackEvent::time);
    return merged;
}

// Appends one pass that sounds from `loop_point` on, and returns how many ticks it takes.
std::uint32_t append_pass(std::vector<MidiStreamEvent>& stream, std::span<const TrackEvent> merged,
                          std::uint32_t loop_point) {
    std::uint32_t last_event_time = 0, length = 0;
    for (const TrackEvent& event : merged) {
        if (event.time >= loop_point) {
            // Skipping leaves `last_event_time` as it was, so the next delta spans the dropped
            // event: with events at 0, 40 (no message) and 100, the second delta is 100.
            if (!event.message) continue;
            stream.push_back({.delta = event.time - last_event_time, .message = *event.message});
            length += stream.back().delta;
        }
        last_event_time = event.time;
    }
    return length;
}

}  // namespace

MidiSong::MidiSong(std::span<const std::uint8_t> file) {
    ByteReader reader(file);
    const bool has_header_tag = reader.number(4) == header_tag;
    reader.take(6);  // the header's length and the format
    const unsigned track_count = reader.number(2);
    // If the constructor returns early below, `events` stays empty and `fill_buffer` gives
    // nothing.
    time_division = reader.number(2);
    // Either tag will do, but a file with neither is something else, and would play as random notes.
    if (time_division == 0 || (!has_header_tag && ByteReader(reader).number(4) != track_tag)) return;

    const std::vector<TrackEvent> merged = merge_tracks(reader, track_count);
    append_pass(events, merged, 0);
    repeat_start = events.size();

    // Searched from the back, so the last of several markers counts. Without one the whole song
    // repeats.
    const auto marker = std::ranges::find(merged.rbegin(), merged.rend(), true, &TrackEvent::is_loop_marker);
    const std::uint32_t loop_point = marker == merged.rend() ? 0 : marker->time;
    // A repeat that takes no time would flood the device.
    if (append_pass(events, merged, loop_point) == 0) events.resize(repeat_start);
}

std::size_t MidiSong::fill_buffer(std::span<MidiStreamEvent> buffer, std::size_t& cursor) const {
    std::size_t count = 0;
    while (count < buffer.size() && cursor < events.size()) {
        buffer[count++] = events[cursor++];
        // With 3 events in the first pass and 2 in the repeat, the cursor runs from 0 to 4 and
        // then returns to 3. Without a repeat, `repeat_start` equals the size, so the cursor stays
        // at the end and the loop stops.
        if (cursor == events.size()) cursor = repeat_start;
    }
    return count;
}

}  // namespace lvx
