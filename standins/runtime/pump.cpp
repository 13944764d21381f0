#include <atomic>

#include "standin.h"

// Has the interpreter run a job at its next step. Unlike the public calls, it works from a foreign thread.
extern "C" int rb_workqueue_register(unsigned flags, void (*job)(void*), void* data);

namespace standin {
namespace {

constexpr DWORD period_ms = 4;
constexpr int most_rounds = 32;

DWORD main_thread;
HANDLE stop_event;
HANDLE ticker;
std::atomic_flag pump_queued;

void pump(void*) {
    pump_queued.clear();
    if (GetCurrentThreadId() != main_thread) return;
    MSG message;
    int rounds = 0;
    do {
        site_first_pump();
        site_second_pump();
    } while (++rounds < most_rounds && PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
}

DWORD WINAPI tick(void*) {
    while (WaitForSingleObject(stop_event, period_ms) == WAIT_TIMEOUT) {
        if (!pump_queued.test_and_set()) rb_workqueue_register(0, pump, nullptr);
    }
    return 0;
}

}  // namespace

void start_pumping() {
    main_thread = GetCurrentThreadId();
    stop_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ticker = CreateThread(nullptr, 0, tick, nullptr, 0, nullptr);
}

void stop_pumping() {
    SetEvent(stop_event);
    WaitForSingleObject(ticker, INFINITE);
    CloseHandle(ticker);
    CloseHandle(stop_event);
}

}  // namespace standin
