#pragma once

#include "host/runtime/value.h"

namespace lvx {

// Defines Input::Controller and its class State.
void define_controller_module(VALUE input_module);

}  // namespace lvx
