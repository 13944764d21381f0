#include "models/live2d/frame_delta.h"

#include <windows.h>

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
        const LONGLONG ticks = now.QuadPart - frame_delta_counter.QuadPart;
        const LONGLONG microseconds = ticks * 1'000'000 / frame_delta_frequency.QuadPart;
        frame_delta_seconds = microseconds / 1e6;
    }
    frame_delta_counter = now;
}

}  // namespace lvx
