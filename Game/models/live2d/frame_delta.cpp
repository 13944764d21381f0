#include "models/live2d/frame_delta.h"

#include <windows.h>

#include <cstdlib>

namespace lvx {
namespace {

LARGE_INTEGER frame_delta_counter;
LARGE_INTEGER frame_delta_frequency;

}  // namespace

void update_frame_delta() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (frame_delta_frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&frame_delta_frequency);
    } else {
        // Whole seconds apart, or the product would overflow after a machine has slept for days.
        const LONGLONG frequency = frame_delta_frequency.QuadPart;
        const std::lldiv_t seconds = std::lldiv(now.QuadPart - frame_delta_counter.QuadPart, frequency);
        const LONGLONG microseconds = seconds.quot * 1'000'000 + seconds.rem * 1'000'000 / frequency;
        frame_delta_seconds = microseconds / 1e6;
    }
    frame_delta_counter = now;
}

}  // namespace lvx
