#pragma once

#include <d3d9.h>

#include <map>

#include "Rendering/CubismRenderer.hpp"

namespace Live2D::Cubism::Framework::Rendering {

class CubismRenderer_D3D9 : public CubismRenderer {
public:
    using CubismRenderer::CubismRenderer;

    // This renderer keeps nothing on a device but the record of states that `StartFrame` makes.
    // `OnDeviceLost` lets go of that, as it must be before the device is reset or released.
    static void InitializeConstantSettings(csmUint32 buffer_sets, IDirect3DDevice9* device);
    static void OnDeviceLost() { ReleaseShader(); }

    // Models are drawn between these two, inside a scene, into targets of the given size.
    // `EndFrame` puts back the device states that `StartFrame` found.
    static void StartFrame(IDirect3DDevice9* device, csmUint32 width, csmUint32 height);
    static void EndFrame(IDirect3DDevice9* device);

    // The texture stays the caller's. Meshes whose texture is not bound are left out.
    void BindTexture(csmUint32 index, IDirect3DTexture9* texture) { textures[index] = texture; }

    void DrawModel() override;

private:
    static void ReleaseShader();  // private in the framework too
    void draw_meshes(D3DBLEND source, D3DBLEND destination, D3DBLEND source_alpha) const;

    std::map<std::size_t, IDirect3DTexture9*> textures;
};

}  // namespace Live2D::Cubism::Framework::Rendering
