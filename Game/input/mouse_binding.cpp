/*
 * Defines the script module Mouse over the state that `mouse_handle_message` gathers. Events such
 * as `down?` and `scroll` come from the snapshot that Input's `update` takes, so they hold still
 * for a frame. The position and the held buttons are read live and can change as soon as messages
 * are handled. The other functions act on the system's pointer, its clipping area or the window's
 * cursor.
 */
#include "input/mouse_binding.h"

#include "host/runtime/binding.h"
#include "host/runtime/game_window.h"
#include "input/mouse.h"
#include "input/name_argument.h"

namespace lvx {
namespace {

// A number is used as the mask itself, so 3 asks for left or right. An unknown symbol gives 0,
// which matches no button.
int mouse_button_mask(Arguments given) {
    if (given.empty()) return any_button;
    if (is_fixnum(given[0])) return fixnum_value(given[0]);
    if (!has_type(given[0], T_SYMBOL)) throw TypeError("not an integer or a symbol");
    const Name name = from_script<Name>(given[0]);
    return name == "L" ? left_button : name == "R" ? right_button : name == "M" ? middle_button : 0;
}

template <auto Event>
bool mouse_event(Arguments given) {
    return mouse_events_snapshot.*Event & mouse_button_mask(given);
}

bool mouse_press(Arguments given) { return mouse_held & mouse_button_mask(given); }

// Window and display coordinates differ by the place of the client area; SetCursorPos and
// ClipCursor both take display coordinates.
POINT client_to_display(int x, int y) {
    POINT point{x, y};
    ClientToScreen(game_window, &point);
    return point;
}

bool mouse_set_pos(int x, int y) {
    const POINT point = client_to_display(x, y);
    return SetCursorPos(point.x, point.y);
}

// No arguments set the pointer free. The count is checked before the conversion because `numbers`
// has room for exactly four.
std::optional<bool> mouse_clip(Arguments given) {
    if (given.empty()) return ClipCursor(nullptr);
    if (given.size() != 4) return std::nullopt;
    int numbers[4];
    std::ranges::transform(given, numbers, from_script<int>);
    const auto [x, y, width, height] = numbers;
    const POINT origin = client_to_display(0, 0);
    // With the client area's corner at (100, 50), the arguments 10, 20, 300, 200 give left 110,
    // top 70, right 410 and bottom 270.
    const RECT area{origin.x + x, origin.y + y, origin.x + x + width, origin.y + y + height};
    return ClipCursor(&area);
}

// The call answers with the previous cursor, which may be none.
bool set_class_cursor(HCURSOR cursor) {
    // A result of 0 means either failure or that there was no cursor before. Clearing the last
    // error first lets the check below tell the two apart.
    SetLastError(ERROR_SUCCESS);
    return SetClassLongA(game_window, GCL_HCURSOR, reinterpret_cast<LONG>(cursor)) ||
           GetLastError() == ERROR_SUCCESS;
}

// The name is in the system's ANSI code page. A file that gives no cursor takes the class's cursor away.
bool mouse_set_cursor(std::string_view file) {
    // The copy adds the terminating null that the system call needs and a string_view does not
    // promise.
    return set_class_cursor(LoadCursorFromFileA(std::string(file).c_str()));
}

}  // namespace

void define_mouse() {
    const ScriptModule module = define_module("Mouse");
    module.function<[] { return mouse_position.x; }>("x");
    module.function<[] { return mouse_position.y; }>("y");
    module.function<mouse_event<&MouseEvents::up>>("up?");
    module.function<mouse_event<&MouseEvents::down>>("down?");
    module.function<mouse_event<&MouseEvents::down>>("click?");
    module.function<mouse_event<&MouseEvents::double_click>>("dbl_clk?");
    module.function<mouse_press>("press?");
    module.function<[] { return mouse_events_snapshot.wheel; }>("scroll");
    module.function<[] { return mouse_events_snapshot.moved; }>("move");
    module.function<mouse_set_pos>("set_pos");
    module.function<mouse_set_cursor>("set_cursor");
    module.function<[] { return set_class_cursor(mouse_system_cursor); }>("sys_cursor");
    module.function<mouse_clip>("clip");
    // `mouse_handle_message` divides by this, so 0 and negative numbers become 1.
    module.function<[](int divisor) { mouse_coord_divisor = std::max(divisor, 1); }>("set_size");
    module.function<[] { return mouse_cursor_visible; }>("visible");
    // Takes effect at the next WM_SETCURSOR, when `mouse_handle_message` reads it.
    module.function<[](bool visible) { mouse_cursor_visible = visible; }>("visible=");
}

}  // namespace lvx
