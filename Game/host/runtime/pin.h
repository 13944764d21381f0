#pragma once

#include "host/runtime/listed.h"
#include "host/runtime/value.h"

namespace lvx {

// Keeps a script object from the collector, for native code that points into memory that the runtime owns.
// A hidden variable is not enough for that: an abandoned sprite is still drawn until the collector gets to
// it, by when its Rect may be gone. Letting go calls nothing, so it is safe while the collector sweeps.
class Pin : public Listed<Pin> {
public:
    explicit Pin(VALUE object);
    ~Pin();

    // Needs the runtime's `Object`; must run before the first pin is made.
    static void create_root();

private:
    static void renew_array();

    VALUE object;
};

}  // namespace lvx
