#pragma once

#include <d3d9.h>

namespace bench {

// The device that the player made last. Raises when there is none.
IDirect3DDevice9& player_device();

}  // namespace bench
