/*
 * Spreads the window's messages over mouse, keyboard state, renderer and shut-down. What is not
 * answered here goes on to DefWindowProcW.
 */
#include "app/window_proc.h"

#include "app/about_dialog.h"
#include "app/services.h"
#include "input/input_state.h"
#include "input/mouse.h"
#include "render/renderer.h"
#include "res/resource.h"

namespace lvx {

LRESULT CALLBACK game_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The mouse sees every message first, also those that return early below.
    mouse_handle_message(message, wparam, lparam);
    switch (message) {
        case WM_DESTROY:
        case WM_QUERYENDSESSION:
        case WM_ENDSESSION: shut_down(); return 0;
        case WM_ACTIVATEAPP:
            // A wparam of 0 means that another application has become the active one.
            if (renderer) renderer->set_active(wparam != 0);
            if (input_state) input_state->set_active(wparam != 0);
            return 0;
        case WM_KEYDOWN:
            if (input_state) input_state->key_down(wparam);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:  // a key that is let go while Alt is down
            if (input_state) input_state->key_up(wparam);
            break;
        case WM_SYSKEYDOWN:
            // Alt alone would open the system menu, and stop the game.
            if (wparam == VK_MENU) return 0;
            // Alt+Enter only leaves a request here; the switch is not made inside the message.
            if (wparam == VK_RETURN && renderer) renderer->toggle_requested = true;
            break;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDM_SHOW_FPS && renderer) Renderer::frame_timer.toggle_fps_display();
            break;
        case WM_SYSCOMMAND:
            // Moving, minimising and closing arrive as system commands too and must reach
            // DefWindowProcW, or the title bar would stop working.
            if (LOWORD(wparam) != IDM_ABOUT) break;
            show_about_dialog();
            return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace lvx
