#include "models/live2d/frame_delta.h"

#include <cstdlib>
#include <optional>

#include "render/frame_timer.h"

namespace lvx {

void update_frame_delta() {
    static std::optional<std::int64_t> frame_delta_counter;
    const std::int64_t now = performance_counter();
    const std::int64_t frequency = performance_frequency();

    // In whole microseconds. The seconds go apart, or the product would overflow after a machine has slept
    // for days.
    const std::lldiv_t seconds = std::lldiv(now - frame_delta_counter.value_or(now), frequency);
    frame_delta_seconds = (seconds.quot * 1'000'000 + seconds.rem * 1'000'000 / frequency) / 1e6;
    frame_delta_counter = now;
}

}  // namespace lvx
