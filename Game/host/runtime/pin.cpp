#include "host/runtime/pin.h"

#include "host/runtime/ruby_api.h"

namespace lvx {
namespace {

// `Object` keeps `root` alive, and `root` the array, which holds every pinned object. Those that were let go
// stay in it until they outnumber the rest; then a new array takes its place.
VALUE root;
VALUE array;
int count;

constexpr int slack = 64;

}  // namespace

void Pin::create_root() {
    root = ruby_api.rb_ary_new();
    ruby_api.rb_iv_set(ruby_api.rb_cObject, "pins", root);
    renew_array();
}

void Pin::renew_array() {
    // With the room made first, pushing cannot start a collection, which would unlink pins under the loop.
    const VALUE renewed = ruby_api.rb_ary_new2(count + slack);
    for_each([renewed](const Pin& pin) { ruby_api.rb_ary_push(renewed, pin.object); });
    ruby_api.rb_iv_set(root, "array", renewed);
    array = renewed;
}

Pin::Pin(VALUE object) : object(object) {
    ++count;
    ruby_api.rb_ary_push(array, object);
    if (rarray_len(array) >= 2 * count + slack) renew_array();
}

Pin::~Pin() { --count; }

}  // namespace lvx
