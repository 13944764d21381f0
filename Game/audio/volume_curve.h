#pragma once

#include <algorithm>
#include <cmath>

#include "host/runtime/arithmetic.h"

namespace lvx {

// From the volume of a play call to a player's, in percent: 50 gives 32, and 100 gives 160.
inline int volume_curve(int volume) {
    return std::clamp(truncate((std::pow(16.0, volume / 100.0) - 1) / 15 * 100 * 1.6f), 0, 200);
}

}  // namespace lvx
