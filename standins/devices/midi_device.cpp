// A MIDI output driver with one device, which writes down what it is asked to do.
#include <windows.h>

#include <mmsystem.h>
// After mmsystem.h, whose types it uses.
#include <mmddk.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

std::atomic<bool> is_open = false;

// Notes from the stream and short messages from the player come on two threads. Wine appends by writing at
// the end that it last saw, so two lines written at once can land on the same place.
DWORD record(const char* text, DWORD result = MMSYSERR_NOERROR) {
    static std::mutex writing;
    const std::scoped_lock lock(writing);
    static const HANDLE log = CreateFileW(L"midi.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_ALWAYS, 0, nullptr);
    char line[64];
    DWORD size = std::snprintf(line, sizeof line, "%s\n", text);
    WriteFile(log, line, size, &size, nullptr);
    return result;
}

DWORD record_message(DWORD message) {
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%02lX %02lX %02lX", message & 0xFF, message >> 8 & 0xFF,
                  message >> 16 & 0xFF);
    return record(bytes);
}

}  // namespace

extern "C" {

__declspec(dllexport) LRESULT CALLBACK DriverProc(DWORD_PTR, HDRVR, UINT, LPARAM, LPARAM) { return 1; }

__declspec(dllexport) DWORD WINAPI modMessage(UINT, UINT message, DWORD_PTR, DWORD_PTR parameter, DWORD_PTR) {
    switch (message) {
        case DRVM_INIT:
        case DRVM_EXIT: return MMSYSERR_NOERROR;
        case MODM_GETNUMDEVS: return 1;
        case MODM_OPEN:
            if (GetFileAttributesW(L"midi.busy") != INVALID_FILE_ATTRIBUTES || is_open.exchange(true)) {
                return record("refused", MMSYSERR_ALLOCATED);
            }
            return record("open");
        case MODM_PREPARE:
            reinterpret_cast<MIDIHDR*>(parameter)->dwFlags |= MHDR_PREPARED;
            return record("prepare");
        case MODM_DATA: return record_message(parameter);
        case MODM_RESET: return record("reset");
        case MODM_UNPREPARE:
            reinterpret_cast<MIDIHDR*>(parameter)->dwFlags &= ~MHDR_PREPARED;
            return record("unprepare");
        case MODM_CLOSE: is_open = false; return record("close");
        default: return MMSYSERR_NOTSUPPORTED;
    }
}
}
