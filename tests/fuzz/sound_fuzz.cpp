// A sound file of any format, decoded as the player streams it: opened, read through, rewound for a loop,
// and started part of the way in.
#include <stdio.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/decoding/decoder.h"
#include "audio/decoding/ogg_headers.h"

using namespace lvx;

namespace {

// Enough to pass the headers and several pages, blocks or frames, and a few seconds of a small file.
constexpr std::size_t most_frames = 1 << 17;

std::size_t read_some(SoundReader& reader, std::size_t limit) {
    static std::array<StereoFrame, 1024> chunk;
    std::size_t total = 0;
    while (total < limit) {
        const std::size_t count = reader.read(chunk);
        if (count > chunk.size()) __builtin_trap();
        if (count == 0) break;
        total += count;
    }
    return total;
}

void decode(std::span<const std::uint8_t> file) {
    const std::unique_ptr<SoundReader> reader =
        open_decoder(File(fmemopen(const_cast<std::uint8_t*>(file.data()), file.size(), "rb")));
    if (!reader) return;
    if (reader->sample_rate() == 0) __builtin_trap();

    const std::size_t length = read_some(*reader, most_frames);
    if (reader->seek(0)) read_some(*reader, 4096);
    for (const unsigned frame : {unsigned(length / 2), unsigned(length), 12'345u, ~0u}) {
        if (reader->seek(frame)) read_some(*reader, 4096);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span file(data, size);
    decode(file);
    // The player refuses Ogg headers whose checksums are wrong, so a change there would reach no further.
    std::vector<std::uint8_t> signed_again(file.begin(), file.end());
    sign_ogg_pages(signed_again);
    if (!std::ranges::equal(signed_again, file)) decode(signed_again);
    return 0;
}
