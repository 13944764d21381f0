// The entry points that Ruby 3.1 has no function for.
#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "standin.h"

extern "C" {

int standin_type(VALUE object) { return rb_type(object); }

VALUE standin_class_of(VALUE object) { return rb_class_of(object); }

// As Ruby 1.9's rb_raise, it makes a binary message, whatever bytes the arguments hold.
void standin_raise(VALUE klass, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const VALUE message = rb_vsprintf(format, arguments);
    va_end(arguments);
    rb_exc_raise(rb_exc_new_str(klass, message));
}

// Ruby 3.1 takes a typed data object for no data object at all. The runtime's Rect is a data object, however
// the stand-in makes it.
void standin_check_type(VALUE object, int type) {
    const bool data = !RB_SPECIAL_CONST_P(object) && RB_BUILTIN_TYPE(object) == T_DATA;
    if (type == T_DATA && data && (!RTYPEDDATA_P(object) || standin::is_rect(object))) return;
    rb_check_type(object, type);
}

void standin_raise_arity_error(int expected, int given) {
    if (given != expected) rb_raise(rb_eArgError, "wrong number of arguments (%d for %d)", given, expected);
}

int* standin_errno_location() { return &errno; }

void standin_exit_process(int status) {
    std::fflush(nullptr);
    ExitProcess(status);
}
}
