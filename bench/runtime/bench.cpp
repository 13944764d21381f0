#include "runtime/bench.h"

#include <vector>

namespace bench {
namespace {

std::vector<void (*)(VALUE)>& definers() {
    static std::vector<void (*)(VALUE)> list;
    return list;
}

VALUE now(VALUE) {
    LARGE_INTEGER ticks, frequency;
    QueryPerformanceCounter(&ticks);
    QueryPerformanceFrequency(&frequency);
    return DBL2NUM(double(ticks.QuadPart) / double(frequency.QuadPart));
}

}  // namespace

Extension::Extension(void (*define)(VALUE)) { definers().push_back(define); }

}  // namespace bench

// The linker sends the stand-in's last step of starting the interpreter here.
extern "C" void* __real_ruby_options(int argc, char** argv);
extern "C" void* __wrap_ruby_options(int argc, char** argv) {
    // The meters are written into the player's import tables, which the player still uses after it has freed
    // its runtime library. Unlike the stand-in, this one must stay.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const wchar_t*>(&bench::now), &self);
    void* const result = __real_ruby_options(argc, argv);
    const VALUE module = rb_define_module("Bench");
    rb_define_module_function(module, "now", bench::now, 0);
    for (const auto define : bench::definers()) define(module);
    return result;
}
