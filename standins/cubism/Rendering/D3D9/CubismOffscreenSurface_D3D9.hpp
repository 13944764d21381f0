#pragma once

#include <d3d9.h>

#include "Type/CubismBasicType.hpp"

namespace Live2D::Cubism::Framework::Rendering {

// A texture to draw into. It lets go of nothing by itself: its owner calls `DestroyOffscreenFrame`.
class CubismOffscreenFrame_D3D9 {
public:
    // Destroys the frame that was there.
    bool CreateOffscreenFrame(IDirect3DDevice9* device, csmUint32 width, csmUint32 height);
    void DestroyOffscreenFrame();

    // Null without a frame.
    IDirect3DTexture9* GetTexture() const { return texture; }

    // These need a frame. Between the first two it is the device's render target.
    void BeginDraw(IDirect3DDevice9* device);
    void EndDraw(IDirect3DDevice9* device);
    void Clear(IDirect3DDevice9* device, float red, float green, float blue, float alpha);

private:
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* surface = nullptr;
    IDirect3DSurface9* callers_target = nullptr;
    IDirect3DSurface9* callers_depth = nullptr;
};

}  // namespace Live2D::Cubism::Framework::Rendering
