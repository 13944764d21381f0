#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "input/hold_count.h"

namespace lvx {

// The keyboard, as window messages have told it. Keys are virtual-key codes; a button is a name, in any
// case, that keys are bound to. Queries answer for the last update, and allocate nothing.
class InputState {
public:
    InputState();

    void key_down(int code);
    void key_up(int code);
    void set_active(bool now_active);  // forgets every key when the application loses activation
    bool is_active() const { return active; }

    // Counts one frame. Releases come last, so a tap between two updates shows only in `recent_triggered`.
    void update();

    bool test_key(int code, CountTest test) const;
    bool test_button(std::string_view name, CountTest test) const;

    // Directions are the digits of the numeric keypad, or 0.
    int dir4() const;
    int dir8() const;

    std::set<int> get_keys(std::string_view name) const;
    void set_keys(std::string_view name, const std::set<int>& codes);

    int recent_pressed = 0;    // the last key that went down, until it goes up
    int recent_triggered = 0;  // the smallest key that went down before the last update

private:
    void clear();
    bool is_key_of(std::string_view name, int code) const;
    int min_count(std::string_view name) const;

    std::map<int, int> hold_count;  // of the keys that are held; 0 until their first update
    std::set<int> released;
    std::set<int> newly_pressed;
    std::map<int, std::string> bindings;
    bool active = true;
};

// The button that scripts may name by a number, or the empty name.
std::string_view button_name_of_number(int number);

// Null until start-up has made it.
inline InputState* input_state = nullptr;

}  // namespace lvx
