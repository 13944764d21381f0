/*
 * Ties Tilemap to its Ruby class and disposed message, and declares its registration.
 */
#pragma once

#include "host/runtime/script_object.h"
#include "scene/tilemap.h"

namespace lvx {

inline VALUE tilemap_class;
template <>
inline constexpr ScriptType script_type<Tilemap>{tilemap_class, "Tilemap", "disposed Tilemap"};

void define_tilemap_class();

}  // namespace lvx
