/*
 * Turns each raw poll into the state that scripts read, and maps button names to bits. `update`
 * must run once per poll, because `hold` counts its calls. The queries then work on what it
 * stored.
 */
#include "input/controller_state.h"

namespace lvx {
namespace {

// The ones that XInput recommends.
constexpr int left_dead_zone = 7849;
constexpr int right_dead_zone = 8689;

// The index is the bit in `Gamepad::buttons`, so the order matters and the two nulls must keep
// their places.
constexpr const char* button_names[Gamepad::button_count] = {
    "DPAD_UP",
    "DPAD_DOWN",
    "DPAD_LEFT",
    "DPAD_RIGHT",
    "START",
    "BACK",
    "LEFT_THUMB",
    "RIGHT_THUMB",
    "LEFT_SHOULDER",
    "RIGHT_SHOULDER",
    nullptr,
    nullptr,
    "A",
    "B",
    "X",
    "Y",
};

}  // namespace

void ControllerState::update(const Gamepad& polled) {
    connected = true;
    current = polled;
    current.left_stick = polled.left_stick.without_dead_zone(left_dead_zone);
    current.right_stick = polled.right_stick.without_dead_zone(right_dead_zone);
    for (int bit = 0; bit < Gamepad::button_count; ++bit) {
        // A button down for three polls reads 1, 2, 3, then 0 at the first poll that finds it up.
        hold[bit] = polled.buttons >> bit & 1 ? hold[bit] + 1 : 0;
    }
}

std::vector<int> ControllerState::pressed_buttons() const {
    std::vector<int> bits;
    for (int bit = 0; bit < Gamepad::button_count; ++bit) {
        if (current.buttons >> bit & 1) bits.push_back(bit);
    }
    return bits;
}

std::optional<int> controller_button_named(std::string_view name) {
    for (int bit = 0; bit < Gamepad::button_count; ++bit) {
        // The null test comes first because comparing a null pointer with a string_view is
        // undefined.
        if (button_names[bit] && button_names[bit] == name) return bit;
    }
    return std::nullopt;
}

}  // namespace lvx
