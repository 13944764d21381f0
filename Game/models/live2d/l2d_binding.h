/*
 * Links L2D with its script class, its name and its text when disposed.
 */
#pragma once

#include "models/live2d/l2d.h"
#include "render/drawable_binding.h"

namespace lvx {

inline VALUE l2d_class;
template <>
inline constexpr ScriptType script_type<L2D>{l2d_class, "L2D", "disposed L2D"};

void define_l2d_class();

}  // namespace lvx
