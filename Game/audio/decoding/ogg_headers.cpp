#include "audio/decoding/ogg_headers.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace lvx {
namespace {

// A page is a fixed part that ends in the number of segments, then their sizes, then the segments.
constexpr std::size_t fixed_size = 27, checksum_offset = 22;
constexpr std::uint8_t full_segment = 255;  // any shorter one ends a packet
constexpr std::size_t header_packets = 3;

constexpr auto checksum_table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t sum = byte << 24;
        for (int bit = 0; bit < 8; ++bit) sum = sum << 1 ^ (sum >> 31) * 0x04C11DB7;
        table[byte] = sum;
    }
    return table;
}();

// What a page's checksum field should hold, least significant byte first; the field itself counts as zero.
std::uint32_t checksum_of(std::span<const std::uint8_t> page) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const bool in_field = i - checksum_offset < 4;
        sum = sum << 8 ^ checksum_table[sum >> 24 ^ (in_field ? 0 : page[i])];
    }
    return sum;
}

bool is_page_start(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// The size of the whole page that `bytes` begin with, or 0 when they are cut short of its end.
std::size_t page_size(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < fixed_size) return 0;
    const std::size_t head = fixed_size + bytes[fixed_size - 1];
    if (head > bytes.size()) return 0;
    const std::size_t size = std::accumulate(bytes.begin() + fixed_size, bytes.begin() + head, head);
    return size <= bytes.size() ? size : 0;
}

// Adds the packets of the next page to `packets`, the last of which may go on on the next page. False when
// the page is cut or damaged.
bool read_page(std::FILE* file, std::vector<std::vector<std::uint8_t>>& packets, bool& packet_open) {
    std::vector<std::uint8_t> page;
    const auto read_more = [&](std::size_t count) {
        page.resize(page.size() + count);
        return std::fread(page.data() + page.size() - count, 1, count, file) == count;
    };
    if (!read_more(fixed_size) || !read_more(page.back())) return false;
    const std::size_t segment_count = page[fixed_size - 1];
    const std::size_t body = std::accumulate(page.begin() + fixed_size, page.end(), std::size_t{0});
    if (!read_more(body)) return false;

    std::uint32_t stated = 0;
    for (int i = 3; i >= 0; --i) stated = stated << 8 | page[checksum_offset + i];
    if (checksum_of(page) != stated) return false;

    auto segment = page.end() - body;
    for (const std::uint8_t size : std::span(page).subspan(fixed_size, segment_count)) {
        if (!std::exchange(packet_open, size == full_segment)) packets.emplace_back();
        packets.back().insert(packets.back().end(), segment, segment + size);
        segment += size;
    }
    return true;
}

// Reads the little-endian numbers of a comment packet, none of which may count more than what follows it.
class CommentReader {
public:
    explicit CommentReader(std::span<const std::uint8_t> bytes) : rest(bytes) {}

    bool skip(std::size_t count) {
        if (count > rest.size()) return false;
        rest = rest.subspan(count);
        return true;
    }

    std::optional<std::uint32_t> count(std::size_t item_size) {
        if (rest.size() < 4) return std::nullopt;
        const std::uint32_t value = rest[0] | rest[1] << 8 | rest[2] << 16 | std::uint32_t{rest[3]} << 24;
        rest = rest.subspan(4);
        return value <= rest.size() / item_size ? std::optional(value) : std::nullopt;
    }

    bool skip_text() {
        const std::optional<std::uint32_t> length = count(1);
        return length && skip(*length);
    }

private:
    std::span<const std::uint8_t> rest;
};

// stb_vorbis believes the lengths of the vendor and of each comment, and writes that many bytes.
bool comments_fit(std::span<const std::uint8_t> packet) {
    constexpr std::size_t packet_type_and_tag = 7;
    constexpr std::size_t least_comment = 4;  // its length alone
    CommentReader reader(packet);
    if (!reader.skip(packet_type_and_tag) || !reader.skip_text()) return false;
    const std::optional<std::uint32_t> comments = reader.count(least_comment);
    for (std::uint32_t i = 0; comments && i < *comments; ++i) {
        if (!reader.skip_text()) return false;
    }
    return comments.has_value();
}

}  // namespace

bool has_intact_vorbis_headers(std::FILE* file) {
    std::vector<std::vector<std::uint8_t>> packets;
    bool packet_open = false;
    const auto headers_read = [&] {
        return packets.size() > header_packets || (packets.size() == header_packets && !packet_open);
    };
    while (!headers_read() && read_page(file, packets, packet_open)) {
    }
    std::rewind(file);
    return headers_read() && comments_fit(packets[1]);
}

void sign_ogg_pages(std::span<std::uint8_t> file) {
    for (std::size_t at = 0; at < file.size();) {
        const std::span rest = file.subspan(at);
        const std::size_t size = is_page_start(rest) ? page_size(rest) : 0;
        if (size == 0) {
            ++at;
            continue;
        }
        const std::uint32_t checksum = checksum_of(rest.first(size));
        for (int i = 0; i < 4; ++i) rest[checksum_offset + i] = static_cast<std::uint8_t>(checksum >> 8 * i);
        at += size;
    }
}

}  // namespace lvx
