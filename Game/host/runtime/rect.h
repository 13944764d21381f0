// The runtime's class Rect, usable in bindings like one of our own.
#pragma once

#include "host/runtime/rect_data.h"
#include "host/runtime/script_object.h"

namespace lvx {

template <>
inline constexpr ScriptType script_type<RectData>{ruby_api.rect_class, "Rect"};

template <>
struct Access<RectData> {
    static RectData& get(VALUE rect);
    static std::shared_ptr<RectData> share(VALUE rect);
};

Object<RectData> new_rect(const RectData& numbers = {});

}  // namespace lvx
