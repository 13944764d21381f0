/*
 * Gathers text typed into a console window on a thread of its own and hands it out as UTF-8 on
 * request. Reader and caller share one locked buffer, so the caller takes what is there without
 * waiting for a key.
 */
#include "app/console.h"

#include <windows.h>

#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "host/runtime/text_encoding.h"

namespace lvx {
namespace {

// Typed text that no script has taken yet, in the console's code page.
class ConsoleBuffer {
public:
    static constexpr std::size_t capacity = 32767;

    std::size_t room() {
        const std::scoped_lock lock(mutex);
        return capacity - text.size();
    }

    void append(std::string_view typed) {
        const std::scoped_lock lock(mutex);
        text += typed;
    }

    std::string take() {
        const std::scoped_lock lock(mutex);
        return std::exchange(text, {});
    }

private:
    std::mutex mutex;
    std::string text;
};

// Never destroyed: the reader thread ends only with the process.
ConsoleBuffer& console_buffer = *new ConsoleBuffer;

[[noreturn]] void console_reader_thread() {
    std::string line(ConsoleBuffer::capacity, '\0');
    for (;; Sleep(1)) {
        const DWORD room = console_buffer.room();
        DWORD count = 0;
        // Waits without holding the lock. Only this thread appends, so the room cannot shrink
        // before the append.
        if (room > 0 && ReadConsoleA(GetStdHandle(STD_INPUT_HANDLE), line.data(), room, &count, nullptr)) {
            console_buffer.append({line.data(), count});
        }
    }
}

}  // namespace

void open_console() {
    if (!AllocConsole()) return;
    SetConsoleTitleW(L"RGSS Console");
    std::freopen("conout$", "w", stdout);
    std::freopen("CONIN$", "r", stdin);
    std::thread(console_reader_thread).detach();
}

std::string take_console_input() {
    std::string text = utf16_to_utf8(ansi_to_utf16(console_buffer.take()));
    // "ab \r\n" is cut after index 1. For text of nothing but blanks the search gives npos, and
    // npos + 1 wraps to 0, which erases it all.
    text.erase(text.find_last_not_of("\r\n ") + 1);
    return text;
}

}  // namespace lvx
