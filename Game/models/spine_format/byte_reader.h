// The fields of the binary skeleton file as the kit reads them, big-endian. Reading past the end throws
// Malformed, and so does a number that is not finite.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "models/spine_format/malformed.h"

namespace lvx::spine_format {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : rest(bytes) {}

    void skip(std::size_t size) { take(size); }
    void skip_reals(std::size_t count) {
        require(count <= rest.size() / sizeof(float));
        for (; count > 0; --count) real();
    }

    unsigned byte() { return take(1)[0]; }
    bool flag() { return byte() != 0; }
    std::uint16_t half_word() { return static_cast<std::uint16_t>(big_endian(2)); }
    std::uint32_t word() { return big_endian(4); }
    // Finite, as a JSON file's numbers must be too.
    float real() {
        const float number = std::bit_cast<float>(word());
        require(std::isfinite(number));
        return number;
    }

    // One of so many kinds, in a single byte.
    std::size_t kind(std::size_t kinds) {
        const unsigned value = byte();
        require(value < kinds);
        return value;
    }

    // Seven bits to a byte, the low ones first; five bytes at most. The fifth brings the top four bits, by
    // which a negative number is written as its 32-bit pattern, as in the offsets of a draw order.
    std::uint32_t number() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 7) {
            const unsigned group = byte();
            value |= (group & 0x7F) << shift;
            if (group < 0x80) break;
        }
        return value;
    }

    // The lowest bit is the sign.
    int signed_number() {
        const std::uint32_t value = number();
        return static_cast<int>(value >> 1 ^ -(value & 1));
    }

    std::size_t index(std::size_t limit) {
        const std::uint32_t value = number();
        require(value < limit);
        return value;
    }

    // Every item takes a byte at least, so a count is never larger than the rest of the file.
    std::size_t count() { return index(rest.size()); }

    // A count, and then that many items.
    template <class ReadItem>
    std::size_t each(ReadItem read_item) {
        const std::size_t items = count();
        for (std::size_t i = 0; i < items; ++i) read_item();
        return items;
    }

    // None for a size of 0. The kit keeps its text as a C string, so a NUL ends it, though the bytes after
    // it are still the field's.
    std::optional<std::string_view> text() {
        const std::uint32_t size = number();
        if (size == 0) return std::nullopt;
        const auto bytes = take(size - 1);
        const std::string_view whole(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return whole.substr(0, whole.find('\0'));
    }

private:
    std::span<const std::uint8_t> take(std::size_t size) {
        require(size <= rest.size());
        const auto taken = rest.first(size);
        rest = rest.subspan(size);
        return taken;
    }

    std::uint32_t big_endian(std::size_t size) {
        std::uint32_t value = 0;
        for (const std::uint8_t next : take(size)) value = value << 8 | next;
        return value;
    }

    std::span<const std::uint8_t> rest;
};

}  // namespace lvx::spine_format
