#pragma once

#include <windows.h>

#include <utility>

#include "input/mouse_mapping.h"

namespace lvx {

// A set of buttons is a mask of these.
enum MouseButton : int { left_button = 1, right_button = 2, middle_button = 4, any_button = 7 };

// What happened between two updates.
struct MouseEvents {
    int down = 0;
    int up = 0;
    int double_click = 0;
    bool moved = false;
    int wheel = 0;  // 120 to a notch, positive away from the user
};

// The mouse, as window messages have told it.
struct Mouse {
    // Takes every message of the game window, before the window procedure acts on it.
    void handle_message(UINT message, WPARAM wparam, LPARAM lparam);

    void update() { snapshot = std::exchange(live, {}); }

    MouseEvents live;      // since the last update
    MouseEvents snapshot;  // before it: what scripts are told
    Point position;        // on the game screen
    int held = 0;
    int coord_divisor = 1;  // at least 1
    bool cursor_visible = true;
    HCURSOR system_cursor = nullptr;  // a copy of the first cursor that was seen
};

// There from the first message to the last, whether the renderer is or not.
inline constinit Mouse mouse;

}  // namespace lvx
