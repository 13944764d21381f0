#include "app/lvx_module.h"

#include "app/console.h"
#include "host/runtime/binding.h"

namespace lvx {

// Scripts may add `focus_out` and `focus_in`, which the frame loop calls.
void define_lvx_module() { define_module("LVX").function<take_console_input>("console_input"); }

}  // namespace lvx
