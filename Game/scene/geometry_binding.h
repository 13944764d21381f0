/*
 * Ties `Geometry` to its script class, which `define_geometry_class` sets up.
 */
#pragma once

#include "render/drawable_binding.h"
#include "scene/geometry.h"

namespace lvx {

inline VALUE geometry_class;
template <>
inline constexpr ScriptType script_type<Geometry>{geometry_class, "Geometry", "disposed geometry"};

void define_geometry_class();

}  // namespace lvx
