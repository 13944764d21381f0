#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "input/stick.h"

namespace lvx {

// What one poll of a game pad gives.
struct Gamepad {
    static constexpr int button_count = 16;

    unsigned buttons = 0;  // one bit each
    int left_trigger = 0;
    int right_trigger = 0;
    Stick left_stick;
    Stick right_stick;
};

// One game pad. As it is made, it is not connected and reads as all zero.
struct ControllerState {
    void update(const Gamepad& polled);
    std::vector<int> pressed_buttons() const;

    bool connected = false;
    Gamepad current;                                // with the dead zones taken out of the sticks
    std::array<int, Gamepad::button_count> hold{};  // for how many polls in a row each button has been down
};

// The bit of a pad button. Unlike the keyboard's, these names are case-sensitive.
std::optional<int> controller_button_named(std::string_view name);

}  // namespace lvx
