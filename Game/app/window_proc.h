#pragma once

#include <windows.h>

namespace lvx {

// Messages can arrive before the renderer and the input devices exist, and after shut-down.
LRESULT CALLBACK game_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace lvx
