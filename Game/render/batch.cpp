#include "render/batch.h"

#include "bitmap/device.h"

namespace lvx {
namespace {

// The batcher queues without limit, and a map that is zoomed far out has millions of quads. This many are
// more than a screen of tiles, and their vertices still fit a heap block that needs no fresh pages.
constexpr int most_queued = 3072;

}  // namespace

void set_sampler_filter(Filter filter) {
    for (const D3DSAMPLERSTATETYPE state : {D3DSAMP_MIPFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER}) {
        d3d_device->SetSamplerState(0, state, filter == Filter::linear ? D3DTEXF_LINEAR : D3DTEXF_POINT);
    }
}

void set_sampler_addressing(D3DTEXTUREADDRESS addressing) {
    d3d_device->SetSamplerState(0, D3DSAMP_ADDRESSU, addressing);
    d3d_device->SetSamplerState(0, D3DSAMP_ADDRESSV, addressing);
}

Batch::Batch(Effect& effect, Filter filter, Vector2 shift) : effect(effect), filter(filter), shift(shift) {
    UINT pass_count;
    effect->Begin(&pass_count, 0);
    begin_batcher();
    set_transform({});
}

Batch::~Batch() {
    end_pass();
    d3dx_sprite->End();
    effect->End();
}

void Batch::begin_batcher() {
    d3dx_sprite->Begin(D3DXSPRITE_ALPHABLEND);
    set_sampler_filter(filter);
    // For the passes that do not say how alpha is blended: an opaque target must stay opaque.
    d3d_device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, TRUE);
    d3d_device->SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
    d3d_device->SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA);
}

void Batch::use_pass(Pass pass, const DrawParams& params, D3DTEXTUREADDRESS addressing) {
    const State wanted{pass, params, addressing};
    if (!open || open_is_custom || open->pass != pass) {
        end_pass();
        effect.set_params(params);
        begin_pass(wanted);
    } else if (*open != wanted) {
        flush();
        if (open->addressing != addressing) set_sampler_addressing(addressing);
        effect.set_params(params);
        effect->CommitChanges();
        open = wanted;
    }
}

void Batch::use_custom_pass(const EffectParams& custom, Pass fallback, const DrawParams& params,
                            D3DTEXTUREADDRESS addressing) {
    const std::optional<Pass> pass = effect.find_pass(custom.name);
    if (!pass) return use_pass(fallback, params, addressing);

    end_pass();
    effect.set_params(params);
    custom.apply(*effect);
    // The taps follow a texel size of the script's own.
    const auto value = [&](const char* name, float otherwise) {
        const auto found = custom.floats.find(name);
        return found == custom.floats.end() ? otherwise : found->second;
    };
    const Vector2 texel{value("sampWidth", params.texel.x), value("sampHeight", params.texel.y)};
    if (texel != params.texel) effect.set_bicubic_taps(texel);
    effect.forget_params();  // the script may have set any of ours
    begin_pass({*pass, params, addressing});
    open_is_custom = true;
    depth_written = true;  // its states may be any
}

void Batch::begin_pass(const State& state) {
    set_sampler_addressing(state.addressing);
    effect->BeginPass(static_cast<UINT>(state.pass));
    open = state;
}

void Batch::end_pass() {
    if (!open) return;
    flush();
    effect->EndPass();

    // A pass leaves its states behind, and a script's pass need not set them all: put the normal ones back.
    if (open_is_custom || open->pass == Pass::subtractive) {
        effect->BeginPass(static_cast<UINT>(Pass::alpha_blend));
        effect->EndPass();
    }
    if (open_is_custom) {
        d3d_device->SetVertexShader(nullptr);
        set_sampler_filter(filter);
    }
    open.reset();
    open_is_custom = false;
}

void Batch::set_transform(const Transform& transform) {
    const auto& [across, down, offset] = current_transform = transform;
    const D3DXMATRIX matrix(across.x, across.y, 0, 0,  //
                            down.x, down.y, 0, 0,      //
                            0, 0, 1, 0,                //
                            offset.x + shift.x, offset.y + shift.y, 0, 1);
    d3dx_sprite->SetTransform(&matrix);
}

void Batch::draw(IDirect3DTexture9* texture, const RECT* source, Vector2 position, D3DCOLOR color) {
    const D3DXVECTOR3 corner(position.x, position.y, 0.5f);
    d3dx_sprite->Draw(texture, source, nullptr, &corner, color);
    if (++queued == most_queued) flush();
}

void Batch::flush() {
    d3dx_sprite->Flush();
    queued = 0;
}

}  // namespace lvx
