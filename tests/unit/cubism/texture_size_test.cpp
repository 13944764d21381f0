/*
 * Checks the bytes charged for a texture against worked sizes, including empty ones and ones too
 * large for the arithmetic.
 */
#include "models/live2d/texture_size.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <limits>

using namespace lvx;

TEST_CASE("a model's texture is charged at its powers of two, cut to the device, with its smaller levels") {
    // The next power of two above past_2_31 is 2^32, which no longer fits in 32 bits.
    constexpr std::uint32_t widest = std::numeric_limits<std::uint32_t>::max(), past_2_31 = (1u << 31) + 1;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint32_t width, height, largest;
        std::uint64_t bytes;
    };
    // The factor 16 / 3 is 4 bytes a pixel plus a third for the smaller levels: 100 by 50 becomes
    // 128 by 64. A side of 0 counts as 1, and a total beyond 64 bits stays at the maximum.
    constexpr Case cases[] = {
        {100, 50, 8192, 128 * 64 * 16 / 3},
        {4096, 4096, 8192, 4096 * 4096 * 16 / 3},
        {5000, 3000, 4096, 4096 * 4096 * 16 / 3},
        {1, 1, 8192, 5},
        {0, 0, 8192, 5},
        {past_2_31, 1, 16384, 16384 * 16 / 3},
        {past_2_31, 2, widest, std::uint64_t{widest} * 2 * 16 / 3},
        {past_2_31, past_2_31, widest, most},
        {widest, widest, widest, most},
    };
    for (const Case& c : cases) {
        CAPTURE(c.width);
        CAPTURE(c.height);
        CHECK(model_texture_bytes(c.width, c.height, c.largest, c.largest) == c.bytes);
    }
}
