#include "input/controller_pads.h"

#include <windows.h>

#include <xinput.h>

namespace lvx {

constinit ControllerPads controller_pads;

namespace {

// Asking for a pad that is not there makes XInput search for devices, which is too slow for every frame.
constexpr int updates_between_retries = 60;

}  // namespace

void poll_controllers() {
    auto& [pads, retry] = controller_pads;
    for (int index = 0; index < ControllerPads::count; ++index) {
        if (retry[index] > 0) {
            --retry[index];
        } else if (XINPUT_STATE state{}; XInputGetState(index, &state) == ERROR_SUCCESS) {
            const XINPUT_GAMEPAD& pad = state.Gamepad;
            pads[index].update({.buttons = pad.wButtons,
                                .left_trigger = pad.bLeftTrigger,
                                .right_trigger = pad.bRightTrigger,
                                .left_stick = {pad.sThumbLX, pad.sThumbLY},
                                .right_stick = {pad.sThumbRX, pad.sThumbRY}});
        } else {
            pads[index] = {};
            retry[index] = updates_between_retries;
        }
    }
}

void clear_controllers() { controller_pads.pads.fill({}); }

}  // namespace lvx
