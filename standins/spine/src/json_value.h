// A JSON document read as the kit reads it; the player's checks read it the same way.
#pragma once

#include "models/spine_format/json_value.h"

namespace spine {

using JsonValue = lvx::spine_format::JsonValue;

}  // namespace spine
