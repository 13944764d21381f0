#include "host/runtime/game_window.h"

namespace lvx {

std::wstring window_title;

void center_window() {
    RECT outer{0, 0, window_width, window_height};
    AdjustWindowRectEx(&outer, GetWindowLongW(game_window, GWL_STYLE), FALSE,
                       GetWindowLongW(game_window, GWL_EXSTYLE));
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int available_width = GetSystemMetrics(SM_CXMAXIMIZED) - 2 * GetSystemMetrics(SM_CXFRAME);
    const int available_height = GetSystemMetrics(SM_CYMAXIMIZED) - 2 * GetSystemMetrics(SM_CYFRAME);
    SetWindowPos(game_window, nullptr, (available_width - width) / 2, (available_height - height) / 2, width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace lvx
