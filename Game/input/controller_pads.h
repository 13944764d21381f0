// The four XInput game pads.
#pragma once

#include <array>

#include "input/controller_state.h"

namespace lvx {

struct ControllerPads {
    static constexpr int count = 4;

    std::array<ControllerState, count> pads;
    std::array<int, count> retry{};  // the updates to let pass before a pad is asked again
};

extern ControllerPads controller_pads;

void poll_controllers();

// Makes every pad read as not connected, until its next poll.
void clear_controllers();

}  // namespace lvx
