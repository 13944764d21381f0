// The heap blocks of the player's executable alone: it gets them all, those of `new` too, from the C library.
#include <atomic>
#include <cstdlib>

#include "runtime/bench.h"
#include "runtime/intercept.h"

namespace bench {
namespace {

// Counts every call, failed ones too, and never goes down. Atomic because the player may allocate
// on several threads.
std::atomic<int> allocations;
// A block made before the imports were replaced and freed afterwards lowers this as well, so
// compare two readings instead of trusting one.
std::atomic<int> live_allocations;

void* counted(void* block) {
    ++allocations;
    if (block) ++live_allocations;
    return block;
}

void* counting_malloc(std::size_t size) { return counted(original<counting_malloc>(size)); }

void* counting_calloc(std::size_t count, std::size_t size) {
    return counted(original<counting_calloc>(count, size));
}

void* counting_realloc(void* old, std::size_t size) {
    void* const block = original<counting_realloc>(old, size);
    // The old block is gone if a new one came back or if the size was 0; after a failure it lives
    // on. A successful resize takes one off here and `counted` puts it back.
    if (old && (block || size == 0)) --live_allocations;
    return counted(block);
}

void counting_free(void* block) {
    if (block) --live_allocations;
    original<counting_free>(block);
}

template <auto Replacement>
void replace_import(const char* name) {
    intercept<Replacement>(import_slot<std::remove_pointer_t<decltype(Replacement)>>(nullptr, name));
}

const Extension extension([](VALUE module) {
    replace_import<counting_malloc>("malloc");
    replace_import<counting_calloc>("calloc");
    replace_import<counting_realloc>("realloc");
    replace_import<counting_free>("free");
    define_meter(module, "allocations", [] { return allocations.load(); });
    define_meter(module, "live_allocations", [] { return live_allocations.load(); });
});

}  // namespace
}  // namespace bench
