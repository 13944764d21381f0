#include "app/about_dialog.h"

#include "host/runtime/game_window.h"
#include "host/runtime/launch_config.h"
#include "res/resource.h"

namespace lvx {
namespace {

// WM_PAINT is left to the dialog manager: claiming it would keep the window invalid for ever.
INT_PTR CALLBACK about_dialog_proc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
        case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void show_about_dialog() {
    DialogBoxParamW(launch_config->instance, MAKEINTRESOURCEW(IDD_ABOUT), game_window, about_dialog_proc, 0);
}

}  // namespace lvx
