#include "audio/ogg_headers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace lvx {
namespace {

// A page is a fixed part that ends in the number of segments, then their sizes, then the segments.
constexpr std::size_t fixed_size = 27, checksum_offset = 22;
constexpr std::uint8_t full_segment = 255;  // any shorter one ends a packet

constexpr auto checksum_table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t sum = byte << 24;
        for (int bit = 0; bit < 8; ++bit) sum = sum << 1 ^ (sum >> 31) * 0x04C11DB7;
        table[byte] = sum;
    }
    return table;
}();

// How many packets end on the next page; nothing when it is cut or damaged.
std::optional<int> read_page(std::FILE* file) {
    std::vector<std::uint8_t> page;
    const auto read_more = [&](std::size_t count) {
        page.resize(page.size() + count);
        return std::fread(page.data() + page.size() - count, 1, count, file) == count;
    };
    if (!read_more(fixed_size) || !read_more(page.back())) return std::nullopt;
    const int packets =
        std::count_if(page.begin() + fixed_size, page.end(), [](auto size) { return size < full_segment; });
    if (!read_more(std::accumulate(page.begin() + fixed_size, page.end(), 0))) return std::nullopt;

    std::uint32_t stated = 0, sum = 0;
    for (int i = 3; i >= 0; --i) stated = stated << 8 | std::exchange(page[checksum_offset + i], 0);
    for (const std::uint8_t byte : page) sum = sum << 8 ^ checksum_table[sum >> 24 ^ byte];
    return sum == stated ? std::optional(packets) : std::nullopt;
}

}  // namespace

bool has_intact_vorbis_headers(std::FILE* file) {
    int missing = 3;
    while (missing > 0) {
        const std::optional<int> packets = read_page(file);
        if (!packets) break;
        missing -= *packets;
    }
    std::rewind(file);
    return missing <= 0;
}

}  // namespace lvx
