#pragma once

namespace lvx {

// Defines Input and Input::Controller, and makes `input_state`.
void define_input();

}  // namespace lvx
