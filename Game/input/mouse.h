// The mouse, as window messages have told it. All of this is there from the first message to the last,
// whether the renderer is or not.
#pragma once

#include <windows.h>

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

extern MouseEvents mouse_events_live;      // since the last update
extern MouseEvents mouse_events_snapshot;  // before it: what scripts are told
extern Point mouse_position;               // on the game screen
inline int mouse_held = 0;
inline int mouse_coord_divisor = 1;  // at least 1
inline bool mouse_cursor_visible = true;
inline HCURSOR mouse_system_cursor = nullptr;  // a copy of the first cursor that was seen

// Takes every message of the game window, before the window procedure acts on it.
void mouse_handle_message(UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace lvx
