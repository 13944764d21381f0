#pragma once

#include "render/renderer_client.h"

namespace lvx {

// Starts the Live2D framework, draws the models before each frame and carries them over device changes.
RendererClient& live2d_client();

}  // namespace lvx
