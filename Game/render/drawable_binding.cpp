/*
 * Answers whether an object is a kind of a registered class by asking each in turn, so it is false
 * until one is registered.
 */
#include "render/drawable_binding.h"

#include <vector>

namespace lvx {
namespace {

std::vector<VALUE> drawable_classes;

}  // namespace

void register_drawable_class(VALUE klass) { drawable_classes.push_back(klass); }

bool is_drawable(VALUE object) {
    return std::ranges::any_of(drawable_classes, [object](VALUE klass) { return is_kind_of(object, klass); });
}

}  // namespace lvx
