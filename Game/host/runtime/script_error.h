// The errors that scripts can be given. Throw them from anywhere: destructors run as usual, and the
// binding helper raises the script's exception once nothing is held (see guard.h).
#pragma once

#include <stdexcept>

namespace lvx {

// The runtime's own error class. Any other C++ exception reaches the script as this one too.
struct RgssError : std::runtime_error {
    using runtime_error::runtime_error;
};

// A refusal for want of memory. Scripts see it as the above; code that can go on without the piece catches
// it.
struct NoRoomError : RgssError {
    using RgssError::RgssError;
};

struct TypeError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct D3DError : std::runtime_error {
    using runtime_error::runtime_error;
};

// The system-call error "No such file or directory"; the message is the file's name.
struct MissingFileError : std::runtime_error {
    using runtime_error::runtime_error;
};

}  // namespace lvx
