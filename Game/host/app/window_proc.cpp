/*
 * Ends the program with its window or session, and opens the about dialog from the system menu.
 */
#include "host/app/window_proc.h"

#include "host/app/about_dialog.h"
#include "host/app/services.h"
#include "res/resource.h"

namespace lvx {

LRESULT CALLBACK game_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
        case WM_QUERYENDSESSION:
        case WM_ENDSESSION: shut_down(); return 0;
        case WM_SYSCOMMAND:
            // Other system commands, such as move or close, still need the default handling below.
            if (LOWORD(wparam) != IDM_ABOUT) break;
            show_about_dialog();
            return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace lvx
