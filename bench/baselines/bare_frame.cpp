// Bench::BareFrame: the least that a frame with nothing in it needs on the player's device: a clear of a
// target of the screen's size, that target as one quad on the back buffer, and Present.
#include <d3dx9.h>

#include "host/runtime/owners.h"
#include "runtime/bench.h"
#include "runtime/device.h"

namespace bench {
namespace {

using lvx::ComPtr;

class BareFrame {
public:
    bool create(IDirect3DDevice9& device, int width, int height) {
        D3DXCreateSprite(&device, batcher.put());
        device.CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                             target.put(), nullptr);
        return batcher && target && SUCCEEDED(target->GetSurfaceLevel(0, surface.put()));
    }

    void draw(IDirect3DDevice9& device) {
        ComPtr<IDirect3DSurface9> back_buffer;
        device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back_buffer.put());
        device.BeginScene();
        device.SetRenderTarget(0, surface.get());
        device.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
        device.SetRenderTarget(0, back_buffer.get());
        batcher->Begin(0);  // an opaque copy, sampled at points: the cheapest that a quad can be
        for (const auto filter : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER}) {
            device.SetSamplerState(0, filter, D3DTEXF_POINT);
        }
        batcher->Draw(target.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
        batcher->End();
        device.EndScene();
        device.Present(nullptr, nullptr, nullptr, nullptr);
    }

private:
    ComPtr<ID3DXSprite> batcher;
    ComPtr<IDirect3DTexture9> target;
    ComPtr<IDirect3DSurface9> surface;
};

BareFrame& frame_of(VALUE self) { return *static_cast<BareFrame*>(DATA_PTR(self)); }

VALUE allocate(VALUE klass) {
    return rb_data_object_wrap(klass, new BareFrame, nullptr,
                               [](void* frame) { delete static_cast<BareFrame*>(frame); });
}

VALUE initialize(VALUE self, VALUE width, VALUE height) {
    if (!frame_of(self).create(player_device(), NUM2INT(width), NUM2INT(height))) {
        rb_raise(rb_eRuntimeError, "the bare frame's target could not be made");
    }
    return self;
}

VALUE draw(VALUE self) {
    frame_of(self).draw(player_device());
    return Qnil;
}

const Extension extension([](VALUE module) {
    const VALUE klass = rb_define_class_under(module, "BareFrame", rb_cObject);
    rb_define_alloc_func(klass, allocate);
    rb_define_method(klass, "initialize", initialize, 2);
    rb_define_method(klass, "draw", draw, 0);
});

}  // namespace
}  // namespace bench
