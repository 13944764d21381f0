/*
 * Lets meshes be drawn in the middle of a Batch by taking the device over for the lifetime of a
 * MeshPass. With a built-in pass open, the constructor closes it and the sprite batcher and sets
 * up fixed-function drawing. A custom pass is left open so that it applies to the meshes, and the
 * destructor closes it instead. Either way the batcher is begun again at the end, so the Batch
 * must outlive this object and must not draw in between.
 */
#include "render/mesh_pass.h"

#include "bitmap/device.h"

namespace lvx {
namespace {

// Alpha blends apart from colour, with a source factor of one, so coverage builds up: 0.5 drawn
// over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
constexpr std::pair<D3DRENDERSTATETYPE, DWORD> mesh_states[] = {
    {D3DRS_CULLMODE, D3DCULL_NONE},
    {D3DRS_LIGHTING, FALSE},
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_SEPARATEALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA},
    {D3DRS_ZENABLE, D3DZB_TRUE},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ZWRITEENABLE, TRUE},
};

}  // namespace

MeshPass::MeshPass(Batch& batch, DWORD vertex_format) : batch(batch) {
    if (!batch.open_is_custom) {
        batch.end_pass();
        d3dx_sprite->End();
        d3d_device->SetPixelShader(nullptr);
        d3d_device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        set_sampler_filter(batch.filter);
        set_sampler_addressing(D3DTADDRESS_WRAP);
    }
    for (const auto& [state, value] : mesh_states) d3d_device->SetRenderState(state, value);
    // Depth writes have just been switched on, so the buffer can no longer be taken as cleared.
    depth_written = true;
    d3d_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d3d_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d3d_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d3d_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d3d_device->SetFVF(vertex_format);
}

// The batcher sets its transforms and its vertex format only when it begins.
MeshPass::~MeshPass() {
    d3d_device->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, FALSE);
    d3d_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // Must be the same test as in the constructor, or the pass and the batcher would be ended
    // twice or not at all.
    if (batch.open_is_custom) {
        batch.end_pass();
        d3dx_sprite->End();
    }
    batch.begin_batcher();
}

void MeshPass::set_transforms(const D3DMATRIX& world, const D3DMATRIX& projection) const {
    D3DXMATRIX identity;
    d3d_device->SetTransform(D3DTS_WORLD, &world);
    d3d_device->SetTransform(D3DTS_VIEW, D3DXMatrixIdentity(&identity));
    d3d_device->SetTransform(D3DTS_PROJECTION, &projection);
}

void MeshPass::set_texture(Bitmap* bitmap) const {
    IDirect3DTexture9* const texture = bitmap ? bitmap->texture() : nullptr;
    // Without a texture, modulating has nothing to work on, so the vertex colour is taken alone.
    const DWORD operation = texture ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
    d3d_device->SetTexture(0, texture);
    d3d_device->SetTextureStageState(0, D3DTSS_COLOROP, operation);
    d3d_device->SetTextureStageState(0, D3DTSS_ALPHAOP, operation);
}

void MeshPass::set_additive(bool additive) const {
    // Changes the colour factor only, and it stays until the next call.
    d3d_device->SetRenderState(D3DRS_DESTBLEND, additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
}

}  // namespace lvx
