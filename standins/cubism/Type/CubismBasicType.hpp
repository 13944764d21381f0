#pragma once

#include <cstddef>
#include <cstdint>

namespace Live2D::Cubism::Framework {

using csmByte = unsigned char;
using csmFloat32 = float;
using csmSizeInt = unsigned;
using csmSizeType = std::size_t;
using csmUint32 = std::uint32_t;

}  // namespace Live2D::Cubism::Framework

namespace Csm = Live2D::Cubism::Framework;
