// The player's convolution filter, away from the mixer and its clock.
#include "audio/mixing/filter.h"
#include "runtime/bench.h"

namespace {

// Filters `frames` of stereo through a response of `taps`, in blocks as the mixer hands them over.
VALUE run_filter(VALUE, VALUE taps, VALUE frames) {
    const int tap_count = NUM2INT(taps), frame_count = NUM2INT(frames);
    lvx::Audio_Filter filter(std::vector(tap_count, 1.0f / tap_count));
    std::array<lvx::StereoFrame, lvx::Audio_Filter::partition_size> block;
    for (int done = 0; done < frame_count; done += block.size()) {
        for (int i = 0; i < std::ssize(block); ++i) {
            block[i] = {(done + i) % 101 * 0.01f, (done + i) % 67 * -0.01f};
        }
        filter.process(block, 1);
    }
    return Qnil;
}

const bench::Extension extension([](VALUE module) {
    rb_define_module_function(module, "run_filter", run_filter, 2);
});

}  // namespace
