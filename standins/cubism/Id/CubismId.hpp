#pragma once

namespace Live2D::Cubism::Framework {

// Stands for one name for the rest of the process, so names are compared by their handles.
struct CubismId {};

using CubismIdHandle = const CubismId*;

}  // namespace Live2D::Cubism::Framework
