#include "host/runtime/guard.h"

#include <cerrno>
#include <cstdio>
#include <new>

#include "host/runtime/ruby_api.h"
#include "host/runtime/script_error.h"

namespace lvx::detail {
namespace {

// Static, because the raise never returns to free it. The interpreter's lock keeps it to one thread.
struct {
    VALUE klass;
    bool missing_file;
    char message[4096];
} noted;

void note(VALUE klass, const char* message, bool missing_file = false) {
    noted.klass = klass;
    noted.missing_file = missing_file;
    std::snprintf(noted.message, sizeof noted.message, "%s", message);
}

}  // namespace

void note_current_exception() noexcept {
    try {
        throw;
    } catch (const MissingFileError& error) {
        note(Qnil, error.what(), true);
    } catch (const TypeError& error) {
        note(ruby_api.rb_eTypeError, error.what());
    } catch (const D3DError& error) {
        note(ruby_api.d3d_error_class, error.what());
    } catch (const std::bad_alloc&) {
        note(ruby_api.rgss_error_class, "failed to allocate memory");
    } catch (const std::exception& error) {
        note(ruby_api.rgss_error_class, error.what());
    } catch (...) {
        note(ruby_api.rgss_error_class, "unknown error");
    }
}

void raise_noted_exception() {
    if (noted.missing_file) {
        *ruby_api.errno_location() = ENOENT;
        ruby_api.rb_sys_fail(noted.message);
    }
    ruby_api.rb_raise(noted.klass, "%s", noted.message);
    __builtin_unreachable();
}

}  // namespace lvx::detail
