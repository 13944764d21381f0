/*
 * Runs blinks on a single clock that is negative during the pause and passes 0 as a blink starts.
 * Once the eye is open again, `schedule` sets the clock back by a random pause.
 */
#include "Effect/CubismEyeBlink.hpp"

#include <algorithm>
#include <cstdlib>

namespace Live2D::Cubism::Framework {
namespace {

// In seconds. The first three count from the start of a blink.
constexpr float shut_at = 0.08f;
constexpr float opening_at = 0.14f;
constexpr float open_at = 0.3f;
constexpr float shortest_pause = 2;
constexpr float longest_pause = 6;

}  // namespace

CubismEyeBlink* CubismEyeBlink::Create(ICubismModelSetting* setting) {
    auto* const blink = new CubismEyeBlink;
    for (int i = 0; i < setting->GetEyeBlinkParameterCount(); ++i) {
        blink->ids.push_back(setting->GetEyeBlinkParameterId(i));
    }
    blink->schedule();
    return blink;
}

void CubismEyeBlink::UpdateParameters(CubismModel* model, float seconds) {
    time += seconds;
    if (time >= open_at) schedule();
    // The higher ramp wins. At 0.04 `closing` gives 0.5, at 0.1 both are below 0 and the eye is
    // shut, at 0.22 `opening` gives 0.5.
    const float closing = 1 - time / shut_at;
    const float opening = (time - opening_at) / (open_at - opening_at);
    for (const CubismIdHandle id : ids) {
        model->SetParameterValue(id, std::clamp(std::max(closing, opening), 0.f, 1.f));
    }
}

void CubismEyeBlink::schedule() {
    // From 2 to 5.996 seconds.
    time = -(shortest_pause + (longest_pause - shortest_pause) * (std::rand() % 1000) / 1000);
}

}  // namespace Live2D::Cubism::Framework
