// What every reader of a Spine file throws for a file that it must not take.
#pragma once

namespace lvx::spine_format {

struct Malformed {};

inline void require(bool condition) {
    if (!condition) throw Malformed();
}

}  // namespace lvx::spine_format
