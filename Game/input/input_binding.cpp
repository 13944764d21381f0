/*
 * Defines the script module Input on top of `input_state` and runs the per-frame input update.
 * Scripts call `update` once a frame; it polls the pads, hands over the mouse events and advances
 * the keyboard counts, and the queries answer from that until the next call. Button queries go by
 * name or number and follow the bindings, while key queries take a raw virtual-key code.
 * `define_input` has to run before any of these functions, since they use `input_state` without a
 * null check.
 */
#include "input/input_binding.h"

#include <windows.h>

#include <imm.h>

#include <utility>

#include "host/runtime/binding.h"
#include "input/controller_binding.h"
#include "input/controller_pads.h"
#include "input/input_state.h"
#include "input/mouse.h"
#include "input/name_argument.h"

namespace lvx {
namespace {

// Each is the Symbol of its own name.
constexpr const char* constants[] = {"LEFT", "RIGHT", "UP", "DOWN", "A",   "B",     "C",  "X",  "Y",
                                     "Z",    "L",     "R",  "CTRL", "ALT", "SHIFT", "F1", "F2", "F3",
                                     "F4",   "F5",    "F6", "F7",   "F8",  "F9",    "F10"};

void input_update() {
    if (input_state->is_active()) {
        poll_controllers();
        // Moves the gathered events to the snapshot and empties the live set in one step, so that
        // each event shows in one update and is not reported again in the next.
        mouse_events_snapshot = std::exchange(mouse_events_live, {});
    } else {
        clear_controllers();
    }
    // Runs in both cases: when inactive, `InputState::update` clears the held keys instead of
    // counting.
    input_state->update();
}

template <CountTest test>
bool input_test_button(VALUE button) {
    // A number is first turned into a name, so 13 asks for "C" and follows whatever keys are bound
    // to it.
    if (is_fixnum(button)) return input_state->test_button(button_name_of_number(fixnum_value(button)), test);
    if (!is_symbol_or_string(button)) throw TypeError("not an integer, a symbol or a string");
    return input_state->test_button(from_script<Name>(button), test);
}

template <CountTest test>
bool input_test_key(VALUE code) {
    if (!is_fixnum(code)) throw TypeError("not an integer");
    return input_state->test_key(fixnum_value(code), test);
}

// In the system's ANSI code page.
std::string key_name_text(int code) {
    // These share their scan codes with other keys, most of them on the numeric keypad.
    const bool extended = (code >= VK_PRIOR && code <= VK_DOWN) || code == VK_INSERT || code == VK_DELETE ||
                          code == VK_DIVIDE || code == VK_NUMLOCK;
    // GetKeyNameText wants the scan code in bits 16 to 23 and the extended flag in bit 24. VK_LEFT
    // has scan code 0x4B; with KF_EXTENDED (0x100) that is 0x14B, shifted to 0x014B0000. Without
    // the flag it would name the keypad key.
    const UINT scan = MapVirtualKeyW(code, MAPVK_VK_TO_VSC) | (extended ? KF_EXTENDED : 0);
    char name[50];
    return GetKeyNameTextA(scan << 16, name, sizeof name) > 0 ? name : "";
}

// The elements are converted before the name is viewed, because converting one may run script code
// that could change the string. `keep_alive` then holds the string against garbage collection
// while `set_keys` reads its bytes. Repeated codes collapse in the set.
VALUE input_set_keys(VALUE name_argument, VALUE array) {
    if (!has_type(array, T_ARRAY)) throw TypeError("wrong argument type");
    const VALUE name = Argument<Name>::hold(name_argument);
    const std::vector<int> codes = elements_of<int>(array);
    input_state->set_keys(Argument<Name>::get(name), {codes.begin(), codes.end()});
    keep_alive(name);
    return array;
}

}  // namespace

void define_input() {
    input_state = new InputState;
    ImmDisableIME(0);  // an input method would take the letter keys for itself

    const ScriptModule input = define_module("Input");
    input.function<[] {}>("__reset__");
    input.function<input_update>("update");
    input.function<input_test_button<is_press>>("press?");
    input.function<input_test_button<is_trigger>>("trigger?");
    input.function<input_test_button<is_repeat>>("repeat?");
    input.function<input_test_key<is_press>>("press_key?");
    input.function<input_test_key<is_trigger>>("trigger_key?");
    input.function<input_test_key<is_repeat>>("repeat_key?");
    input.function<[] { return input_state->dir4(); }>("dir4");
    input.function<[] { return input_state->dir8(); }>("dir8");
    input.function<[] { return input_state->recent_pressed; }>("recent_pressed");
    input.function<[] { return input_state->recent_triggered; }>("recent_triggered");
    input.function<key_name_text>("get_key_name");
    input.function<[](Name name) { return new_array(input_state->get_keys(name)); }>("get_keys_from_flag");
    input.function<input_set_keys>("set_keys_from_flag");
    for (const char* name : constants) {
        // The constants are Symbols, so `Input::C` takes the by-name path of `input_test_button`.
        ruby_api.rb_define_const(input.value, name, make_symbol(ruby_api.rb_intern(name)));
    }
    define_controller_module(input.value);
}

}  // namespace lvx
