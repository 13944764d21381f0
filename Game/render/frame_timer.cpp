/*
 * Holds the game to its frame rate by waiting for due times counted from a fixed reference, and
 * measures the real rate for the window title. A wait sleeps through Ruby while plenty of time is
 * left, then spins with Sleep(0) until the frame is due. Changing the rate restarts the schedule,
 * because due times are computed from the current ticks_per_frame.
 */
#include "render/frame_timer.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <string>

#include "host/runtime/arithmetic.h"
#include "host/runtime/game_window.h"

namespace lvx {
namespace {

// The timer's id is the FrameTimer's own address, as passed to SetTimer, so the object must stay
// in place while the timer runs.
void CALLBACK fps_timer_proc(HWND, UINT, UINT_PTR timer, DWORD) {
    reinterpret_cast<FrameTimer*>(timer)->update_title();
}

}  // namespace

std::int64_t performance_counter() {
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    return ticks.QuadPart;
}

std::int64_t performance_frequency() {
    LARGE_INTEGER ticks;
    QueryPerformanceFrequency(&ticks);
    return ticks.QuadPart;
}

void FrameTimer::start() {
    // Otherwise Windows stretches each of our millisecond sleeps to a whole frame.
    [[maybe_unused]] static const MMRESULT fine_sleeps = timeBeginPeriod(1);

    *this = {};
    const Timespec millisecond = RubyApiTable::float_to_timespec(ruby_api.rb_float_new(0.001));
    // Timespec counts nanoseconds and Timeval microseconds: 1,000,000 becomes 1,000.
    sleep_interval = {static_cast<long>(millisecond.seconds), millisecond.nanoseconds / 1000};
    set_frame_rate(rate);
    SetTimer(game_window, reinterpret_cast<UINT_PTR>(this), 1000, fps_timer_proc);
}

void FrameTimer::set_frame_rate(int frames_per_second) {
    rate = std::max(frames_per_second, 1);
    ticks_per_frame = static_cast<double>(performance_frequency()) / rate;
    restart_schedule();
}

void FrameTimer::restart_schedule() {
    scheduled_frames = 0;
    reference = performance_counter();
}

// The schedule is absolute, so a late frame shortens the next wait instead of adding up.
void FrameTimer::wait_next_frame() {
    ++total_frames;
    // Multiplying the count keeps fractions from piling up. With 10,000,000 ticks a second at 60
    // frames, a frame is 166,666.67 ticks and the third is due at 500,000.
    const std::int64_t due = reference + static_cast<std::int64_t>(++scheduled_frames * ticks_per_frame);
    const auto tenth_frame = static_cast<std::int64_t>(ticks_per_frame * 0.1);

    std::int64_t now;
    while ((now = performance_counter()) < due) {
        // A sleep may overrun, so the last tenth of a frame is spent without one.
        if (due - now > tenth_frame) {
            ruby_api.rb_thread_wait_for(sleep_interval);
        } else {
            Sleep(0);
        }
    }
    // More than a frame behind: better to start again than to rush.
    if (now - due > ticks_per_frame) restart_schedule();
}

void FrameTimer::toggle_fps_display() {
    show_fps = !show_fps;
    update_title();
}

void FrameTimer::update_title() {
    const std::int64_t now = performance_counter();
    const double seconds = static_cast<double>(now - title_count) / performance_frequency();
    // Divides by the measured time, as toggling the display calls this between timer ticks. Adding
    // 0.5 rounds to nearest: 119 frames in 2 seconds give 59.5, shown as 60.
    const int fps = truncate((total_frames - title_frames) / seconds + 0.5);
    title_count = now;
    title_frames = total_frames;

    constexpr std::size_t longest_title = 255;
    const auto with_fps = [fps] {
        return (window_title + L" - FPS: " + std::to_wstring(fps)).substr(0, longest_title);
    };
    SetWindowTextW(game_window, show_fps ? with_fps().c_str() : window_title.c_str());
}

}  // namespace lvx
