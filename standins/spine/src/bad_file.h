#pragma once

namespace spine {

// Thrown inside a reader and caught at its entry: no exception about a file leaves the layer.
struct BadFile {};

inline void require(bool condition) {
    if (!condition) throw BadFile();
}

}  // namespace spine
