/*
 * Ties Sprite to its Ruby class, its script name and its disposed message.
 */
#pragma once

#include "render/drawable_binding.h"

namespace lvx {

inline VALUE sprite_class;
template <>
inline constexpr ScriptType script_type<Sprite>{sprite_class, "Sprite", "disposed sprite"};

void define_sprite_class();

}  // namespace lvx
