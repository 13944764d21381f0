#include "host/runtime/rect.h"

#include "host/runtime/pin.h"

namespace lvx {
namespace {

struct RuntimeRect {
    std::uintptr_t reserved[2];
    RectData numbers;
};

}  // namespace

RectData& Access<RectData>::get(VALUE rect) { return static_cast<RuntimeRect*>(data_of(rect))->numbers; }

std::shared_ptr<RectData> Access<RectData>::share(VALUE rect) {
    return {std::make_shared<Pin>(rect), &get(rect)};
}

Object<RectData> new_rect(const RectData& numbers) {
    const Object<RectData> rect{ruby_api.rect_new()};
    *rect = numbers;
    return rect;
}

}  // namespace lvx
