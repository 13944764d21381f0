#include "input/mouse.h"

#include <windowsx.h>

#include <utility>

#include "host/runtime/game_window.h"
#include "render/renderer.h"

namespace lvx {

MouseEvents mouse_events_live;
MouseEvents mouse_events_snapshot;
Point mouse_position;

namespace {

struct ButtonMessages {
    MouseButton button;
    UINT down, double_click, up;
};

constexpr ButtonMessages button_messages[] = {
    {left_button, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
    {right_button, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP},
    {middle_button, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP},
};

Point to_game_screen(Point client) {
    const Vector2 screen = size_of(screen_width, screen_height);
    return renderer && renderer->fullscreen()
               ? map_letterboxed(client, screen, size_of(display_width, display_height))
               : map_stretched(client, screen, size_of(window_width, window_height));
}

}  // namespace

void mouse_handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (!mouse_system_cursor) mouse_system_cursor = CopyIcon(GetCursor());

    for (const auto& [button, down, double_click, up] : button_messages) {
        // The second press of a double click comes as no other message.
        if (message == down || message == double_click) {
            // Held, the pointer stays ours wherever it goes, so that the release is seen.
            if (GetCapture() != game_window) SetCapture(game_window);
            mouse_held |= button;
            mouse_events_live.down |= button;
            mouse_events_live.up &= ~button;
            if (message == double_click) mouse_events_live.double_click |= button;
        } else if (message == up) {
            mouse_held &= ~button;
            mouse_events_live.up |= button;
            if (!mouse_held) ReleaseCapture();
        }
    }
    switch (message) {
        // Another window took the pointer, so no release will come.
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lparam) != game_window) {
                mouse_events_live.up |= std::exchange(mouse_held, 0);
            }
            break;
        case WM_MOUSEMOVE:
            mouse_position = to_game_screen(
                {GET_X_LPARAM(lparam) / mouse_coord_divisor, GET_Y_LPARAM(lparam) / mouse_coord_divisor});
            mouse_events_live.moved = true;
            break;
        case WM_MOUSEWHEEL: mouse_events_live.wheel += GET_WHEEL_DELTA_WPARAM(wparam); break;
        // The default procedure then puts the window class's cursor in its place, if there is one.
        case WM_SETCURSOR: SetCursor(mouse_cursor_visible ? LoadCursorW(nullptr, IDC_ARROW) : nullptr); break;
    }
}

}  // namespace lvx
