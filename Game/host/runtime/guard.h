// The edge between the runtime and our code: no C++ exception crosses it.
#pragma once

#include "host/runtime/value.h"

#ifdef __USING_SJLJ_EXCEPTIONS__
#error "A script exception jumps over try blocks, which only table-driven C++ exceptions survive."
#endif

namespace lvx {

namespace detail {
void note_current_exception() noexcept;
[[noreturn]] void raise_noted_exception();
}  // namespace detail

// Runs `body`. What it throws is raised in the script, after every destructor has run.
template <class Body>
VALUE guarded(Body body) {
    try {
        return body();
    } catch (...) {
        detail::note_current_exception();
    }
    detail::raise_noted_exception();
}

}  // namespace lvx
