#pragma once

#include "models/spine_format/malformed.h"

namespace spine {

// Thrown inside a reader and caught at its entry: no exception about a file leaves the layer.
using BadFile = lvx::spine_format::Malformed;
using lvx::spine_format::require;

}  // namespace spine
