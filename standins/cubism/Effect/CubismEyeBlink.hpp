#pragma once

#include "ICubismModelSetting.hpp"
#include "Model/CubismModel.hpp"

namespace Live2D::Cubism::Framework {

// Holds the setting's eye-blink parameters at 1, and dips them to 0 every few seconds.
class CubismEyeBlink : public Allocated {
public:
    static CubismEyeBlink* Create(ICubismModelSetting* setting);

    void UpdateParameters(CubismModel* model, float seconds);

private:
    void schedule();

    std::vector<CubismIdHandle> ids;
    float time = 0;  // since the blink began; negative while it is awaited
};

}  // namespace Live2D::Cubism::Framework
