#pragma once

#include "Math/CubismMatrix44.hpp"
#include "Model/CubismModel.hpp"

namespace Live2D::Cubism::Framework::Rendering {

// Draws one model into a render target that was cleared.
class CubismRenderer : public Allocated {
public:
    explicit CubismRenderer(const CubismModel& model) : model(model) {}
    virtual ~CubismRenderer() = default;

    // From the model's space to the target's, which spans -1 to 1 with y pointing up.
    void SetMvpMatrix(CubismMatrix44* matrix) { projection = *matrix; }

    // Says how the textures hold their alpha.
    void IsPremultipliedAlpha(bool premultiplied) { premultiplied_textures = premultiplied; }

    virtual void DrawModel() = 0;

protected:
    const CubismModel& model;
    CubismMatrix44 projection;
    bool premultiplied_textures = false;
};

}  // namespace Live2D::Cubism::Framework::Rendering
