// The game window and the sizes that every room measures by.
#pragma once

#include <windows.h>

#include <string>

namespace lvx {

inline HWND game_window = nullptr;
extern std::wstring window_title;  // without the frame rate

// The game screen, which scripts draw on.
inline int screen_width = 544;
inline int screen_height = 416;

// The window's client area, over which the game screen is stretched.
inline int window_width = screen_width;
inline int window_height = screen_height;

// Scripts can run on other threads too. From those, anything that sends the window a message would wait for
// ever, because its thread is waiting for the interpreter.
inline bool on_window_thread() {
    return GetWindowThreadProcessId(game_window, nullptr) == GetCurrentThreadId();
}

// Gives the window a client area of `window_width` by `window_height` and centres it.
void center_window();

}  // namespace lvx
