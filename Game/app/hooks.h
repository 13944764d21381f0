// Where the runtime library is rewired to call us.
#pragma once

#include "host/runtime/launch_config.h"

namespace lvx {

// Before the runtime is initialised: fills `ruby_api`, then takes over Table's element access, the first
// script classes, the window set-up and the message loop.
void install_startup_hooks(LaunchConfig& config);

// After it: takes over the script classes that the runtime sets up when the game starts.
void install_class_hooks(const LaunchConfig& config);

}  // namespace lvx
