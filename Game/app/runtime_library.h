// The runtime library's life, through its exports.
#pragma once

#include "host/runtime/launch_config.h"

namespace lvx {

// These two answer false after a message box and `LaunchConfig::release`.
bool load_runtime_library(LaunchConfig& config);  // accepts only the one build whose offsets we know
bool init_runtime_library(LaunchConfig& config);

// Returns when the game's scripts have ended, with the library and the window released.
void run_game_main(LaunchConfig& config);

}  // namespace lvx
