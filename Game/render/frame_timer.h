#pragma once

#include <cstdint>

#include "host/runtime/ruby_api.h"

namespace lvx {

std::int64_t performance_counter();
std::int64_t performance_frequency();  // ticks in a second

// Paces the frames, and counts them for the window's title.
class FrameTimer {
public:
    // Begins afresh at 60 frames a second, and has the title rewritten once a second from now on.
    void start();

    int frame_rate() const { return rate; }
    void set_frame_rate(int frames_per_second);  // below 1 counts as 1
    void restart_schedule();

    // Other script threads run meanwhile, so this can raise, and anything may have changed afterwards.
    void wait_next_frame();

    void toggle_fps_display();
    void update_title();

private:
    int rate = 60;
    double ticks_per_frame = 0;
    std::int64_t reference = 0;  // when the schedule began
    std::int64_t scheduled_frames = 0;
    std::int64_t total_frames = 0;
    Timeval sleep_interval{};

    bool show_fps = false;
    std::int64_t title_frames = 0;
    std::int64_t title_count = 0;
};

}  // namespace lvx
