/*
 * Splits a time into whole seconds and nanoseconds counted forward from them, for negative values
 * too.
 */
#include "host/runtime/timespec.h"

#include <cmath>
#include <string>

#include "host/runtime/script_error.h"

namespace lvx {

Timespec Timespec::from_seconds(double value) {
    // Written as a negation so that NaN, which fails both comparisons, throws as well.
    if (!(value >= -0x1p63 && value < 0x1p63)) throw RgssError(std::to_string(value) + " out of Time range");

    constexpr std::int32_t billion = 1'000'000'000;
    double whole;
    const double fraction = std::modf(value, &whole);
    const auto seconds = static_cast<std::int64_t>(whole);
    const auto nanoseconds = static_cast<std::int32_t>(std::abs(fraction) * billion + 0.5);
    // For example, -1.25 splits into -1 and -0.25 and becomes {-2, 750000000}.
    if (fraction < 0 && nanoseconds > 0) return {seconds - 1, billion - nanoseconds};
    return {seconds, nanoseconds};
}

}  // namespace lvx
