/*
 * Sets stored script values on an effect, looking each name up again on every call, so no handle
 * is kept that a rebuilt effect would make stale.
 */
#include "render/effect_params.h"

#include <d3dx9.h>

#include "bitmap/bitmap.h"

namespace lvx {

void EffectParams::apply(ID3DXEffect& effect) const {
    for (const auto& [parameter, value] : floats) {
        if (const D3DXHANDLE handle = effect.GetParameterByName(nullptr, parameter.c_str())) {
            effect.SetFloat(handle, value);
        }
    }
    // Textures come after the floats.
    for (const auto& [parameter, bitmap] : textures) {
        const D3DXHANDLE handle = effect.GetParameterByName(nullptr, parameter.c_str());
        if (handle && bitmap->texture()) effect.SetTexture(handle, bitmap->texture());
    }
}

}  // namespace lvx
