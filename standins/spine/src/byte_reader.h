// The fields of the binary skeleton file. Reading past the end throws BadFile.
#pragma once

#include <bit>
#include <cstdint>
#include <span>

#include "bad_file.h"
#include "spine/basics.h"
#include "spine/geometry.h"

namespace spine {

class ByteReader {
public:
    explicit ByteReader(std::span<const unsigned char> bytes) : rest(bytes) {}

    void skip(std::size_t size) { take(size); }
    void skip_reals(std::size_t count) { take(count * sizeof(float)); }

    unsigned byte() { return take(1)[0]; }
    bool flag() { return byte() != 0; }
    std::uint16_t half_word() { return big_endian(2); }
    std::uint32_t word() { return big_endian(4); }
    float real() { return std::bit_cast<float>(word()); }
    Point point() { return {real(), real()}; }

    // Seven bits to a byte, the low ones first.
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

    String string() {
        const std::uint32_t size = number();
        if (size == 0) return {};
        return String({reinterpret_cast<const char*>(take(size - 1).data()), size - 1});
    }

private:
    std::span<const unsigned char> take(std::size_t size) {
        require(size <= rest.size());
        const auto taken = rest.first(size);
        rest = rest.subspan(size);
        return taken;
    }

    std::uint32_t big_endian(std::size_t size) {
        std::uint32_t value = 0;
        for (const unsigned char next : take(size)) value = value << 8 | next;
        return value;
    }

    std::span<const unsigned char> rest;
};

}  // namespace spine
