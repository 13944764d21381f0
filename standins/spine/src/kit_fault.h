// A case that the kit does not survive: it reads or writes out of bounds, or its arithmetic overflows. The
// player's checks refuse every file that leads here before the kit or this layer sees it, and this layer
// passes over what comes through anyway. The builds that fuzz and test the checks
// (SPINE_LAYER_STOPS_AT_KIT_FAULTS) stop here instead, so that each file which the checks let through shows.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace spine {

// Answers whether the fault is there.
inline bool kit_fault(bool fault, [[maybe_unused]] const char* what) {
#ifdef SPINE_LAYER_STOPS_AT_KIT_FAULTS
    if (fault) {
        std::fprintf(stderr, "the kit would not survive this file: %s\n", what);
        std::abort();
    }
#endif
    return fault;
}

}  // namespace spine
