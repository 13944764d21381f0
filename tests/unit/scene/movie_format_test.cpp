/*
 * Checks the copying of video rows into a wider target and the size limit of a sound header.
 */
#include "scene/movie_format.h"

#include <doctest/doctest.h>

#include <numeric>
#include <vector>

using namespace lvx;

TEST_CASE("a video frame is copied from packed or padded rows, and never from a short sample") {
    // Two rows of two pixels: six bytes each, or eight when padded. The sample's bytes count up from 1.
    const struct {
        std::size_t sample_size;
        std::uint32_t second_row[2];
    } cases[] = {{12, {0x0A090807, 0x0C0B}}, {16, {0x0C0B0A09, 0x0E0D}}, {11, {}}, {0, {}}};

    for (const auto& [sample_size, second_row] : cases) {
        CAPTURE(sample_size);
        std::vector<std::uint8_t> sample(sample_size);
        std::iota(sample.begin(), sample.end(), 1);
        std::vector<Color> target(5);
        // The target's rows are three pixels apart, so the second starts at target[3]. Six bytes
        // fill one pixel and the low half of the next: packed, row two starts with byte 7, padded,
        // with byte 9. A sample of 11 bytes is one short of 12 and leaves the target untouched.
        copy_video_frame(sample, 2, 2, {target.data(), 3, 2, 2});
        CHECK(target[0].argb() == (second_row[0] ? 0x04030201 : 0));
        CHECK(target[3].argb() == second_row[0]);
        CHECK(target[4].argb() == second_row[1]);
    }
}

TEST_CASE("a sound file refuses to grow past what its size fields can say") {
    WaveHeader header;
    // The sizes add up over calls: this one reaches the limit exactly, so a single byte more is
    // refused.
    CHECK(header.grow(UINT32_MAX - 36));
    CHECK_FALSE(header.grow(1));
}
