#pragma once

#include <bit>
#include <cstdint>

namespace lvx {

// A colour with straight alpha, in the memory order of an A8R8G8B8 pixel: a bitmap's pixels are these.
struct alignas(4) Color {
    static constexpr Color rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
        return {blue, green, red, alpha};
    }

    // To and from 0xAARRGGBB.
    static constexpr Color from_argb(std::uint32_t argb) { return std::bit_cast<Color>(argb); }
    constexpr std::uint32_t argb() const { return std::bit_cast<std::uint32_t>(*this); }

    bool operator==(const Color&) const = default;

    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;
};

}  // namespace lvx
