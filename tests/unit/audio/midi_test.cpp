/*
 * Builds small MIDI files from hex text and checks the stream of events that a song makes of them,
 * then the messages that set volume, tuning and pan. file_of() wraps tracks in the file format,
 * and played() reads the song back as text, so a case is bytes against events.
 */
#include <doctest/doctest.h>

#include <cstdio>
#include <sstream>
#include <tuple>

#include "audio/midi/midi_controls.h"
#include "audio/midi/midi_song.h"

using namespace lvx;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const std::string& hex) {
    std::istringstream text(hex);
    Bytes bytes;
    for (unsigned byte; text >> std::hex >> byte;) bytes.push_back(byte);
    return bytes;
}

// Takes up to nine tracks, since their decimal number is read back as hex, and tracks below 256
// bytes, since only the last byte of a length is filled in. The division is 0x1E0, or 480.
Bytes file_of(const std::vector<std::string>& tracks) {
    Bytes file = bytes_of("4D 54 68 64 0 0 0 6 0 1 0 " + std::to_string(tracks.size()) + " 1 E0");
    for (const std::string& hex : tracks) {
        const Bytes track = bytes_of(hex);
        file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())});
        file.insert(file.end(), track.begin(), track.end());
    }
    return file;
}

// The first six events as "delta:message", taken two to a buffer.
std::string played(const Bytes& file) {
    const MidiSong song(file);
    std::string text;
    // Carries the place in the song from one fill to the next, across the repeat as well.
    std::size_t cursor = 0;
    for (int round = 0; round < 3; ++round) {
        MidiStreamEvent buffer[2];
        for (const MidiStreamEvent& event : std::span(buffer, song.fill_buffer(buffer, cursor))) {
            char word[32];
            std::snprintf(word, sizeof word, " %u:%X", event.delta, event.message);
            text += word;
        }
    }
    return text.empty() ? text : text.substr(1);
}

}  // namespace

TEST_CASE("MIDI tracks merge into one stream that repeats") {
    struct Row {
        const char* what;
        std::vector<std::string> tracks;
        std::string expected;
    };
    // Deltas count from the event sent before, whatever its track: in the first case D1 2 comes at
    // 2, C0 1 three later, and D1 3 at the same time, with 0. Longer deltas carry seven bits a
    // byte: 83 60 is 3 * 128 + 96 = 480, and two of them make 960.
    const Row rows[] = {
        {"by time, then by track; the time to the end of a track is dropped",
         {"5 C0 1  7F FF 2F 0  0 C0 9", "2 D1 2  3 D1 3"},
         "2:2D1 3:1C0 0:3D1 2:2D1 3:1C0 0:3D1"},
        {"text and system exclusive pass their time on, and leave the running status alone",
         {"0 90 3C 40  83 60 FF 1 2 41 42  0 F0 1 F7  83 60 3E 0  1 FF 51 3 7 A1 20"},
         "0:403C90 960:3E90 1:107A120 0:403C90 960:3E90 1:107A120"},
        {"the first pass plays another track's introduction, and repeats skip it",
         {"A B0 6F 0  5 C0 2", "8 C1 1"},
         "8:1C1 2:6FB0 5:2C0 2:6FB0 5:2C0 2:6FB0"},
        {"the last marker counts",
         {"0 B0 6F 0  4 B0 6F 1  5 C0 2"},
         "0:6FB0 4:16FB0 5:2C0 4:16FB0 5:2C0 4:16FB0"},
        {"running status or another channel makes no marker",
         {"1 B0 7 0  2 6F 0  3 B1 6F 0"},
         "1:7B0 2:6FB0 3:6FB1 1:7B0 2:6FB0 3:6FB1"},
        {"a repeat that takes no time is not played", {"0 C0 1  0 C0 2"}, "0:1C0 0:2C0"},
        {"nothing to send", {"5 FF 1 0  0 FF 2F 0", ""}, ""},
        {"no tracks", {}, ""},
        {"a track ends where it stops making sense",
         {"0 C0 1  0 F3 0  0 C0 9", "0 3C 40  0 C0 9", "0 C2 2  0 90 3C", "0 FF 1 7F  0 C0 9"},
         "0:1C0 0:2C2"},
    };
    for (const Row& row : rows) {
        CHECK_MESSAGE(played(file_of(row.tracks)) == row.expected, std::string(row.what));
    }
}

TEST_CASE("a cut MIDI file plays what is left, and another kind of file nothing") {
    Bytes file = file_of({"0 C0 1  0 C0 2", "0 C1 3"});
    CHECK(MidiSong(file).division() == 480);
    // Cuts off the last byte of the first track, so its second event lacks its data and is
    // dropped.
    CHECK(played({file.begin(), file.begin() + 27}) == "0:1C0");
    CHECK(played({file.begin(), file.begin() + 13}) == "");
    file[0] = 'x';
    CHECK(played(file) == "0:1C0 0:2C0 0:3C1");
    // Byte 14 begins the first track's tag. Without it nothing plays, though the second track is
    // whole; the file's own tag can be wrong.
    file[14] = 'x';
    CHECK(played(file) == "");
}

TEST_CASE("MIDI controls are sent when one changes, and the modulation always") {
    MidiControls controls;
    for (const auto& [values, volume, tuning, pan] :
         {std::tuple{MidiControls::Values{160, 100, 0}, 127, 64, 63},
          {{160, 100, 100}, 127, 64, 127},
          {{50, 0, -100}, 63, 50, 0},
          {{0, 200, 0}, 0, 78, 63},
          {{0, 95, 0}, 0, 64, 63}}) {
        const std::vector<std::uint32_t> sent = controls.apply_controls(values);
        // Nine messages for each of 16 channels, in blocks: 16 volumes, six per channel for the
        // tuning, 16 pans, 16 modulations.
        REQUIRE(sent.size() == 16 * 9);
        CHECK(sent[15] == (0x07BF | volume << 16));
        // Controllers 0x64 and 0x65 choose the coarse tuning, 6 and 0x26 set it, and 0x7F in both
        // lets go of it, so that later data cannot move it.
        CHECK(std::vector(&sent[16], &sent[22]) ==
              std::vector<std::uint32_t>{0x264B0, 0x65B0, 0x6B0u | tuning << 16, 0x26B0, 0x7F64B0, 0x7F65B0});
        CHECK(sent[16 * 7] == (0x0AB0 | pan << 16));
        CHECK(controls.apply_controls(values) == std::vector(sent.end() - 16, sent.end()));
    }
}
