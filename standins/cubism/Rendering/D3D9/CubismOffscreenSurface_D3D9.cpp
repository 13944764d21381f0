/*
 * Owns a texture and the surface of its one level, and makes that surface the device's render
 * target between `BeginDraw` and `EndDraw`. The caller's target and depth buffer wait in two
 * members meanwhile, so the two calls must come in pairs and can't be nested.
 */
#include "Rendering/D3D9/CubismOffscreenSurface_D3D9.hpp"

#include <utility>

namespace Live2D::Cubism::Framework::Rendering {
namespace {

template <class Interface>
void release(Interface*& object) {
    if (object) std::exchange(object, nullptr)->Release();
}

}  // namespace

bool CubismOffscreenFrame_D3D9::CreateOffscreenFrame(IDirect3DDevice9* device, csmUint32 width,
                                                     csmUint32 height) {
    DestroyOffscreenFrame();
    device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture,
                          nullptr);
    // A texture whose surface can't be had is dropped, so success means that both are there.
    if (texture && FAILED(texture->GetSurfaceLevel(0, &surface))) release(texture);
    return texture != nullptr;
}

void CubismOffscreenFrame_D3D9::DestroyOffscreenFrame() {
    release(surface);
    release(texture);
}

void CubismOffscreenFrame_D3D9::BeginDraw(IDirect3DDevice9* device) {
    device->GetRenderTarget(0, &callers_target);
    device->GetDepthStencilSurface(&callers_depth);
    device->SetRenderTarget(0, surface);
    device->SetDepthStencilSurface(nullptr);  // it may be smaller than the frame
}

void CubismOffscreenFrame_D3D9::EndDraw(IDirect3DDevice9* device) {
    device->SetRenderTarget(0, callers_target);
    device->SetDepthStencilSurface(callers_depth);
    // Getting the two surfaces added a reference to each, which is given back here. Without a
    // depth buffer there is none to release.
    release(callers_target);
    release(callers_depth);
}

void CubismOffscreenFrame_D3D9::Clear(IDirect3DDevice9* device, float red, float green, float blue,
                                      float alpha) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_COLORVALUE(red, green, blue, alpha), 1, 0);
}

}  // namespace Live2D::Cubism::Framework::Rendering
