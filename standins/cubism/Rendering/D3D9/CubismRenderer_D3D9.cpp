/*
 * Draws the meshes of a model through the fixed-function pipeline of Direct3D 9. `StartFrame`
 * saves the device's states and sets those for drawing, `DrawModel` goes over the meshes twice,
 * and `EndFrame` applies the saved states. The device, the state block and the target's size are
 * shared by all renderers, so `InitializeConstantSettings` has to come before the first draw, and
 * frames can't overlap.
 */
#include "Rendering/D3D9/CubismRenderer_D3D9.hpp"

#include <cmath>
#include <utility>

#include "Model/CubismUserModel.hpp"

namespace Live2D::Cubism::Framework {

// The renderer holds a reference to the model, so the model must exist by now and outlive it.
void CubismUserModel::CreateRenderer() {
    renderer = std::make_unique<Rendering::CubismRenderer_D3D9>(*_model);
}

namespace Rendering {
namespace {

// The alpha test matters most to the first pass of `DrawModel`, which doesn't blend: without it,
// clear texels would overwrite the colours of meshes beneath them.
constexpr std::pair<D3DRENDERSTATETYPE, DWORD> render_states[] = {
    {D3DRS_ZENABLE, D3DZB_FALSE},           {D3DRS_LIGHTING, FALSE},
    {D3DRS_CULLMODE, D3DCULL_NONE},         {D3DRS_ALPHATESTENABLE, TRUE},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATER},      {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHABLENDENABLE, TRUE},         {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_SEPARATEALPHABLENDENABLE, TRUE}, {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},    {D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
};

// The texel times the texture factor, which carries the mesh's opacity.
constexpr std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> stage_states[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_TFACTOR},
    {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_TFACTOR},
};

constexpr std::pair<D3DSAMPLERSTATETYPE, DWORD> sampler_states[] = {
    {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP}, {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
    {D3DSAMP_MINFILTER, D3DTEXF_LINEAR},   {D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
    {D3DSAMP_MIPFILTER, D3DTEXF_LINEAR},
};

IDirect3DDevice9* the_device = nullptr;
IDirect3DStateBlock9* callers_states = nullptr;
float target_width = 1;
float target_height = 1;

void set_transform(IDirect3DDevice9& device, D3DTRANSFORMSTATETYPE which, const CubismMatrix44& from) {
    // Direct3D multiplies a row vector by the matrix, so the offsets belong in the fourth row.
    D3DMATRIX matrix{};
    matrix._11 = from.x_axis.scale;
    matrix._22 = from.y_axis.scale;
    matrix._41 = from.x_axis.offset;
    matrix._42 = from.y_axis.offset;
    matrix._33 = matrix._44 = 1;
    device.SetTransform(which, &matrix);
}

// Touches every state that drawing changes, so that it also serves to record which ones to put back.
void set_states(IDirect3DDevice9& device) {
    for (const auto& [state, value] : render_states) device.SetRenderState(state, value);
    for (const auto& [state, value] : stage_states) device.SetTextureStageState(0, state, value);
    for (const auto& [state, value] : sampler_states) device.SetSamplerState(0, state, value);
    device.SetTexture(0, nullptr);
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    device.SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);

    // Direct3D 9 has the centres of pixels where their corners should be.
    CubismMatrix44 half_pixel;
    // The target spans 2 units, so half a pixel is 1 over its size: 0.005 for a width of 200. The
    // shift goes left and up.
    half_pixel.TranslateX(-1 / target_width);
    half_pixel.TranslateY(1 / target_height);
    set_transform(device, D3DTS_WORLD, {});
    set_transform(device, D3DTS_VIEW, {});
    set_transform(device, D3DTS_PROJECTION, half_pixel);
}

}  // namespace

void CubismRenderer_D3D9::InitializeConstantSettings(csmUint32, IDirect3DDevice9* device) {
    the_device = device;
}

void CubismRenderer_D3D9::ReleaseShader() {
    if (callers_states) std::exchange(callers_states, nullptr)->Release();
}

void CubismRenderer_D3D9::StartFrame(IDirect3DDevice9* device, csmUint32 width, csmUint32 height) {
    target_width = width;
    target_height = height;
    // While a block is being recorded, the calls in `set_states` are noted and not carried out,
    // hence the second call below. The block is kept for later frames, and `Capture` refreshes it
    // with the values the device has now.
    if (!callers_states && SUCCEEDED(device->BeginStateBlock())) {
        set_states(*device);
        device->EndStateBlock(&callers_states);
    }
    if (callers_states) callers_states->Capture();
    set_states(*device);
}

void CubismRenderer_D3D9::EndFrame(IDirect3DDevice9*) {
    if (callers_states) callers_states->Apply();
}

// The target is shown as a sprite, which multiplies by alpha. Blending over transparent black would do so a
// second time, and darken edges and faded meshes. So the meshes first lay down their colours without alpha.
void CubismRenderer_D3D9::DrawModel() {
    set_transform(*the_device, D3DTS_WORLD, projection);
    // With straight alpha, a white texel of alpha 0.5 leaves colour 1 and alpha 0 here. The second
    // pass blends that to 0.5 + 0.5 = 1 with alpha 0.5, so the sprite shows 0.5 and not 0.25.
    draw_meshes(D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ZERO);
    draw_meshes(premultiplied_textures ? D3DBLEND_ONE : D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
                D3DBLEND_ONE);
}

void CubismRenderer_D3D9::draw_meshes(D3DBLEND source, D3DBLEND destination, D3DBLEND source_alpha) const {
    the_device->SetRenderState(D3DRS_SRCBLEND, source);
    the_device->SetRenderState(D3DRS_DESTBLEND, destination);
    the_device->SetRenderState(D3DRS_SRCBLENDALPHA, source_alpha);
    for (const Mesh& mesh : model.meshes()) {
        const auto texture = textures.find(mesh.texture);
        // Opacities under about 0.002 round to 0, and the mesh is skipped.
        const DWORD alpha = std::lround(mesh.opacity * 255);
        if (texture == textures.end() || alpha == 0 || mesh.indices.empty()) continue;

        // Premultiplied colours have to fade along with alpha: at opacity 0.5 both are scaled by
        // 128 / 255. Straight colours stay whole, as the blend multiplies them by alpha.
        const DWORD level = premultiplied_textures ? alpha : 255;
        the_device->SetRenderState(D3DRS_TEXTUREFACTOR, D3DCOLOR_ARGB(alpha, level, level, level));
        the_device->SetTexture(0, texture->second);
        the_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, mesh.vertices.size(),
                                           mesh.indices.size() / 3, mesh.indices.data(), D3DFMT_INDEX16,
                                           mesh.vertices.data(), sizeof(Mesh::Vertex));
    }
}

}  // namespace Rendering
}  // namespace Live2D::Cubism::Framework
