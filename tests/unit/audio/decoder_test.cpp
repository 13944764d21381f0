#include "audio/decoding/decoder.h"

#include <doctest/doctest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "audio/decoding/decoded_sound.h"
#include "audio/decoding/ogg_headers.h"
#include "signals.h"

using namespace lvx;

namespace {

// By default a second of a 441 Hz sine at 22050 Hz, as ffmpeg encodes it.
std::string encode(const std::string& format, const std::string& rate_and_seconds = "s=22050:d=1") {
    const std::string path = std::filesystem::temp_directory_path() / ("tone" + std::to_string(getpid()));
    const std::string command =
        "ffmpeg -v error -nostdin -y -f lavfi -i 'aevalsrc=0.5*sin(2*PI*441*t):" + rate_and_seconds +
        "' -q:a 2 -f " + format + ' ' + path;
    REQUIRE(std::system(command.c_str()) == 0);
    std::ifstream file(path, std::ios::binary);
    std::filesystem::remove(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

SoundSource source_of(const std::string& bytes) {
    return [bytes] {
        File file(std::tmpfile());
        std::fwrite(bytes.data(), 1, bytes.size(), file.get());
        std::rewind(file.get());
        return open_decoder(std::move(file));
    };
}

Signal rest_of(SoundReader& reader) {
    Signal signal(30'000);
    signal.resize(reader.read(signal));
    return signal;
}

std::string signed_again(std::string file) {
    sign_ogg_pages({reinterpret_cast<std::uint8_t*>(file.data()), file.size()});
    return file;
}

// A second of sound, then the header of a frame too large for the stream: it reads, but the frame never
// decodes.
std::string flac_with_damaged_last_frame() {
    std::string header = {'\xFF', '\xF8', '\x70', '\x00', '\x05', '\xFF', '\xFF'};
    std::uint8_t crc = 0;
    for (const char byte : header) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint8_t>(crc << 1 ^ (crc & 0x80 ? 0x07 : 0));
    }
    return encode("flac") + header + char(crc) + std::string(64, '\0');
}

}  // namespace

TEST_CASE("every format decodes to stereo, and seeks and rewinds to the very frame") {
    for (const std::string format : {"ogg", "wav", "w64", "flac", "mp3"}) {
        CAPTURE(format);
        const SoundSource source = source_of(encode(format));
        const std::unique_ptr<SoundReader> reader = source();
        REQUIRE(reader);
        CHECK(reader->sample_rate() == 22'050);
        const Signal whole = rest_of(*reader);
        // These two keep the padding that their encoder adds.
        if (format != "mp3" && format != "w64") CHECK(whole.size() == 22'050);
        const StereoFrame peak = std::ranges::max(std::span(whole).subspan(5000, 5000), {},
                                                  [](StereoFrame frame) { return frame.real(); });
        CHECK(std::abs(peak - StereoFrame(0.5f, 0.5f)) < 0.05);

        for (const unsigned frame : {0, 12'345, 700}) {
            CHECK(reader->seek(frame));
            CHECK(distance(rest_of(*reader), std::span(whole).subspan(frame)) < 1e-6);
        }
        CHECK((!reader->seek(1'000'000) || rest_of(*reader).empty()));
        CHECK(reader->seek(0));
        CHECK(rest_of(*reader) == whole);
        CHECK(rest_of(*preload(source)()) == whole);
    }
}

// Counts what is read of a file in memory.
struct Tally {
    static File open(Tally& tally) {
        const cookie_io_functions_t functions{
            [](void* self, char* bytes, std::size_t size) -> ssize_t {
                Tally& tally = *static_cast<Tally*>(self);
                const std::size_t count =
                    tally.bytes.copy(bytes, size, std::min(tally.at, tally.bytes.size()));
                tally.at += count;
                tally.read += count;
                return count;
            },
            nullptr,
            [](void* self, off64_t* offset, int origin) {
                Tally& tally = *static_cast<Tally*>(self);
                tally.at = *offset += origin == SEEK_SET   ? 0
                                      : origin == SEEK_CUR ? tally.at
                                                           : tally.bytes.size();
                return 0;
            },
            nullptr,
        };
        return File(fopencookie(&tally, "rb", functions));
    }

    std::string bytes;
    std::size_t at = 0, read = 0;
};

TEST_CASE("an MP3 seek gives the very samples that reading from the start gives, stereo or mono") {
    for (const std::string format : {"mp3 -ac 2", "mp3 -ac 2 -ar 32000", "mp3 -ac 1"}) {
        CAPTURE(format);
        const SoundSource source = source_of(encode(format, "s=44100:d=8"));
        const std::unique_ptr<SoundReader> reader = source();
        REQUIRE(reader);
        Signal whole(300'000);
        whole.resize(reader->read(whole));
        REQUIRE(whole.size() > 200'000);
        for (const unsigned frame : {5'000u, 100'000u, 33'333u, 1'153u}) {
            CAPTURE(frame);
            REQUIRE(reader->seek(frame));
            Signal heard(5'000);
            REQUIRE(reader->read(heard) == heard.size());
            CHECK(heard == Signal(whole.begin() + frame, whole.begin() + frame + heard.size()));
        }
    }
}

// Vorbis seeks by pages, which is quick, and its decoder reads the file for itself.
TEST_CASE("a reader that is told to give up touches its file no more") {
    for (const std::string format : {"wav", "w64", "flac", "mp3"}) {
        CAPTURE(format);
        Tally tally{encode(format)};
        const std::unique_ptr<SoundReader> reader = open_decoder(Tally::open(tally));
        REQUIRE(reader);
        rest_of(*reader);
        const std::size_t read = tally.read;
        reader->give_up_when([] { return true; });
        CHECK_FALSE(reader->seek(12'345));
        CHECK((rest_of(*reader).empty() && tally.read == read));
    }
}

TEST_CASE(
    "an MP3 is read whole once for its first seek, by any decoder of the file, and then only around the "
    "frames sought") {
    // Mono at a variable rate: frames are small, and the bit reservoir spans many of them.
    Tally tally{encode("mp3", "s=44100:d=180")};
    const std::unique_ptr<SoundReader> from_start = source_of(tally.bytes)();
    REQUIRE(from_start);
    // The other reader reads on from the start, and gives what follows a frame.
    std::size_t passed = 0;
    const auto sound_after = [&](std::size_t frame) {
        Signal signal(10'000);
        while (passed < frame) {
            const std::size_t count =
                from_start->read(std::span(signal).first(std::min(frame - passed, signal.size())));
            REQUIRE(count > 0);
            passed += count;
        }
        passed += from_start->read(signal);
        return signal;
    };

    // A seek given up halfway through the index keeps none of it; a file that has changed since it was
    // indexed is indexed again.
    const std::shared_ptr<Mp3Index> index = new_mp3_index();
    {
        const std::unique_ptr<SoundReader> quitter = open_decoder(Tally::open(tally), index);
        REQUIRE(quitter);
        tally.read = 0;
        quitter->give_up_when([&] { return tally.read > tally.bytes.size() / 2; });
        CHECK_FALSE(quitter->seek(100 * 44'100));
    }
    Tally changed{tally.bytes + std::string(4096, '\0')};
    std::unique_ptr<SoundReader> reader;
    const struct {
        Tally& file;
        bool opens;
        unsigned second;
        bool whole;
    } seeks[] = {{tally, true, 100, true},
                 {tally, false, 150, false},
                 {tally, false, 170, false},
                 {tally, true, 172, false},
                 {changed, true, 174, true}};
    for (const auto& [file, opens, second, whole] : seeks) {
        CAPTURE(second);
        if (opens) reader = open_decoder(Tally::open(file), index);
        REQUIRE(reader);
        file.read = 0;
        REQUIRE(reader->seek(second * 44'100));
        // The decoder reads 64 KB at a time.
        if (whole) CHECK(file.read > 0.9 * file.bytes.size());
        CHECK(file.read < (whole ? 1.5 : 0.4) * file.bytes.size());
        Signal heard(10'000);
        reader->read(heard);
        CHECK(heard == sound_after(second * 44'100));
    }
}

TEST_CASE("a Vorbis file that is cut or damaged among its comments does not open, checksums or not") {
    const std::string file = encode("ogg");
    const std::size_t comment = file.find("encoder=");
    CHECK(!source_of(file.substr(0, comment - 4))());
    REQUIRE(source_of(signed_again(file))());
    // The top bytes of the number of comments, and of the first one's length.
    for (const std::size_t place : {comment - 5, comment - 1}) {
        CAPTURE(place);
        const std::string damaged = std::string(file).replace(place, 1, "\x7F");
        CHECK(!source_of(damaged)());
        CHECK(!source_of(signed_again(damaged))());
    }
}

TEST_CASE("a Vorbis decoder's memory is its own: a damaged setup header leaves nothing behind") {
    // Six channels need more than the decoder first sets aside.
    const std::unique_ptr<SoundReader> six = source_of(encode("ogg -ac 6", "s=48000:d=0.1"))();
    REQUIRE(six);
    CHECK(rest_of(*six).size() == 4800);

    // Damaged, with checksums to match. stb_vorbis leaves behind what it has set up when it gives up.
    const std::string file = encode("ogg", "s=22050:d=0.1");
    const std::size_t setup = file.find("\x05vorbis"), audio = file.find("OggS", setup);
    REQUIRE(audio != file.npos);
    for (std::size_t place = setup + 7; place < audio; place += 3) {
        CAPTURE(place);
        std::string damaged = file;
        damaged[place] ^= '\x5A';
        if (const std::unique_ptr<SoundReader> reader = source_of(signed_again(damaged))()) rest_of(*reader);
    }
}

TEST_CASE("a Wave64 file whose format chunk claims no size opens nothing, cut or whole") {
    // A chunk's size counts its own 24-byte header, so 0 would send the decoder back into the chunk, and a
    // file cut after it would have it step on past the end.
    std::string file = encode("w64");
    constexpr std::size_t format_size = 56;
    REQUIRE(file.substr(format_size - 16, 4) == "fmt ");
    file.replace(format_size, 8, 8, '\0');
    CHECK(!source_of(file)());
    CHECK(!source_of(file.substr(0, 84))());
}

TEST_CASE("a FLAC file whose last frame is damaged still seeks back into its sound") {
    const SoundSource source = source_of(flac_with_damaged_last_frame());
    const std::unique_ptr<SoundReader> reader = source();
    REQUIRE(reader);
    const Signal whole = rest_of(*reader);
    REQUIRE(whole.size() == 22'050);
    // Once within the last frame, and once into an earlier one.
    for (const unsigned frame : {22'000, 12'345}) {
        CAPTURE(frame);
        CHECK(reader->seek(frame));
        CHECK(distance(rest_of(*reader), std::span(whole).subspan(frame)) < 1e-6);
    }
}

TEST_CASE("a FLAC seek past the length that the header states lands there, even behind the damaged end") {
    // The decoder stops a seek at the stated length, 0 standing for none; from the end, that lies behind.
    for (const unsigned stated : {0u, 10'000u}) {
        CAPTURE(stated);
        std::string file = flac_with_damaged_last_frame();
        constexpr std::size_t total_samples = 21;  // the low 36 bits of 8 bytes in the stream's information
        file[total_samples] = static_cast<char>(file[total_samples] & 0xF0);
        for (int i = 0; i < 4; ++i) file[total_samples + 1 + i] = static_cast<char>(stated >> 8 * (3 - i));
        const std::unique_ptr<SoundReader> reader = source_of(file)();
        REQUIRE(reader);
        const Signal whole = rest_of(*reader);
        REQUIRE(whole.size() == 22'050);
        CHECK(reader->seek(30'000));
        CHECK(distance(rest_of(*reader), std::span(whole).subspan(stated)) < 1e-6);
    }
}

TEST_CASE(
    "an MS-ADPCM file with a damaged block ends there, however it is read, and plays again from its start") {
    std::string file = encode("wav -c:a adpcm_ms");
    const std::size_t format = file.find("fmt ") + 8;
    const std::size_t block_size =
        static_cast<unsigned char>(file[format + 12]) | static_cast<unsigned char>(file[format + 13]) << 8;
    const std::size_t data = file.find("data") + 8;
    REQUIRE(data + 2 * block_size < file.size());
    file[data + block_size] = '\x7F';  // the second block's predictor, which has seven to choose from
    const std::unique_ptr<SoundReader> reader = source_of(file)();
    REQUIRE(reader);

    // In short steps, as a stream reads: the decoder gives up on the block, and must not go on into it.
    const auto read_through = [&] {
        std::array<StereoFrame, 64> chunk;
        std::size_t total = 0;
        for (std::size_t count; (count = reader->read(chunk)) > 0;) total += count;
        CHECK(reader->read(chunk) == 0);
        return total;
    };
    const std::size_t first = read_through();
    CHECK(first < 22'050);
    REQUIRE(reader->seek(0));
    CHECK(read_through() == first);
}
