#pragma once

#include "CubismFramework.hpp"
#include "Math/CubismMatrix44.hpp"
#include "Type/csmMap.hpp"
#include "Type/csmString.hpp"

namespace Live2D::Cubism::Framework {

// Places a model's canvas, whose centre is the model's origin. At first it is centred and 2 high.
class CubismModelMatrix : public CubismMatrix44, public Allocated {
public:
    CubismModelMatrix(float canvas_width, float canvas_height);

    void SetupFromLayout(csmMap<csmString, csmFloat32>& layout);

private:
    float width, height;
};

}  // namespace Live2D::Cubism::Framework
