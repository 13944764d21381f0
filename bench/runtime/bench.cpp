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
    void* const result = __real_ruby_options(argc, argv);
    const VALUE module = rb_define_module("Bench");
    rb_define_module_function(module, "now", bench::now, 0);
    for (const auto define : bench::definers()) define(module);
    return result;
}
