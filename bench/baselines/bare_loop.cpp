// Bench::BareLoop: the least that D3DX needs to draw a list of quads with the player's effect.
#include <d3dx9.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/runtime/owners.h"
#include "runtime/bench.h"
#include "runtime/device.h"
#include "runtime/intercept.h"

namespace bench {
namespace {

using lvx::ComPtr;

constexpr UINT normal_pass = 0;

// What the player compiled first, before any script could add to it.
std::string effect_source;

struct Quad {
    D3DXVECTOR3 position;
    RECT source;
};

class BareLoop {
public:
    bool create(IDirect3DDevice9& device, int width, int height) {
        D3DXCreateSprite(&device, batcher.put());
        D3DXCreateEffect(&device, effect_source.data(), effect_source.size(), nullptr, nullptr, 0, nullptr,
                         effect.put(), nullptr);
        device.CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.put(), nullptr);
        D3DLOCKED_RECT rows;
        if (!batcher || !effect || !texture || FAILED(texture->LockRect(0, &rows, nullptr, 0))) return false;
        std::fill_n(static_cast<BYTE*>(rows.pBits), rows.Pitch * height, 0xFF);
        texture->UnlockRect(0);

        // The parameters whose neutral value is not 0.
        const float unscaled[]{1, 1};
        effect->SetFloatArray("texcoordScale", unscaled, 2);
        effect->SetFloat("texcoordYBottom", 1);
        effect->SetFloat("sampWidth", 1.0f / width);
        effect->SetFloat("sampHeight", 1.0f / height);
        effect->SetFloat("wave_freq", 180);
        return SUCCEEDED(effect->SetTechnique("Render"));
    }

    // Draws into the back buffer, so as to hold no render target of its own.
    void draw(IDirect3DDevice9& device, std::size_t quads_per_pass) {
        ComPtr<IDirect3DSurface9> back_buffer;
        device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back_buffer.put());
        device.SetRenderTarget(0, back_buffer.get());
        // Nobody clears the depth buffer for this loop, so a depth test might spare it the pixels.
        DWORD depth_test;
        device.GetRenderState(D3DRS_ZENABLE, &depth_test);
        device.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device.BeginScene();
        batcher->Begin(D3DXSPRITE_ALPHABLEND);
        for (const auto filter : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER}) {
            device.SetSamplerState(0, filter, D3DTEXF_POINT);
        }
        UINT passes;
        effect->Begin(&passes, 0);
        for (std::size_t next = 0; next < quads.size();) {
            effect->BeginPass(normal_pass);
            for (const std::size_t end = std::min(next + quads_per_pass, quads.size()); next < end; ++next) {
                batcher->Draw(texture.get(), &quads[next].source, nullptr, &quads[next].position, 0xFFFFFFFF);
            }
            batcher->Flush();
            effect->EndPass();
        }
        effect->End();
        batcher->End();
        device.EndScene();
        device.SetRenderState(D3DRS_ZENABLE, depth_test);
    }

    std::vector<Quad> quads;

private:
    ComPtr<ID3DXSprite> batcher;
    ComPtr<ID3DXEffect> effect;
    ComPtr<IDirect3DTexture9> texture;
};

BareLoop& loop_of(VALUE self) { return *static_cast<BareLoop*>(DATA_PTR(self)); }

VALUE allocate(VALUE klass) {
    return rb_data_object_wrap(klass, new BareLoop, nullptr,
                               [](void* loop) { delete static_cast<BareLoop*>(loop); });
}

Quad to_quad(VALUE numbers) {
    Check_Type(numbers, T_ARRAY);
    const auto at = [numbers](int index) { return NUM2INT(rb_ary_entry(numbers, index)); };
    return {{float(at(0)), float(at(1)), 0.5f}, {at(2), at(3), at(2) + at(4), at(3) + at(5)}};
}

VALUE initialize(VALUE self, VALUE width, VALUE height, VALUE quads) {
    Check_Type(quads, T_ARRAY);
    BareLoop& loop = loop_of(self);
    for (long i = 0; i < RARRAY_LEN(quads); ++i) loop.quads.push_back(to_quad(rb_ary_entry(quads, i)));
    if (!loop.create(player_device(), NUM2INT(width), NUM2INT(height))) {
        rb_raise(rb_eRuntimeError, "the bare loop's effect or texture could not be made");
    }
    return self;
}

VALUE draw_one_by_one(VALUE self) {
    loop_of(self).draw(player_device(), 1);
    return Qnil;
}

VALUE draw_batch(VALUE self) {
    loop_of(self).draw(player_device(), loop_of(self).quads.size());
    return Qnil;
}

const Extension extension([](VALUE module) {
    observe(import_slot<decltype(D3DXCreateEffect)>(nullptr, "D3DXCreateEffect"),
            [](HRESULT, IDirect3DDevice9*, const void* source, UINT size, auto...) {
                if (effect_source.empty()) effect_source.assign(static_cast<const char*>(source), size);
            });
    const VALUE klass = rb_define_class_under(module, "BareLoop", rb_cObject);
    rb_define_alloc_func(klass, allocate);
    rb_define_method(klass, "initialize", initialize, 3);
    rb_define_method(klass, "draw_one_by_one", draw_one_by_one, 0);
    rb_define_method(klass, "draw_batch", draw_batch, 0);
});

}  // namespace
}  // namespace bench
