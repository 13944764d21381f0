#pragma once

#include <cstdint>

namespace lvx {

struct Timespec {
    std::int64_t seconds;
    std::int32_t nanoseconds;

    // Rounds to the nearest nanosecond. Throws RgssError when the seconds do not fit.
    static Timespec from_seconds(double value);

    bool operator==(const Timespec&) const = default;
};

}  // namespace lvx
