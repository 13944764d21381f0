// Finds the player's Direct3D device as it is made, and counts what is asked of it.
#include "runtime/device.h"

#include <unordered_set>

#include "host/runtime/owners.h"
#include "runtime/bench.h"
#include "runtime/intercept.h"

namespace bench {
namespace {

using Device = IDirect3DDevice9;
using Texture = IDirect3DTexture9;

// Null until a CreateDevice succeeds. No reference is taken, so this does not keep the device
// alive.
Device* device;
int textures_made, targets_made, buffers_made, texture_locks, texture_uploads, draw_calls;
// Never destroyed, so that a texture released while the process shuts down still finds the set.
std::unordered_set<Texture*>& live_textures = *new std::unordered_set<Texture*>;

// Each pair of method and counter gives the lambda a type of its own, and with it a separate
// `original` to call on to. Two methods may therefore share one counter.
template <auto Method, int& Counter>
void count(auto* object) {
    observe(method_slot(object, Method), [](auto...) { ++Counter; });
}

// The slots belong to the class and not to the one texture. For a second texture of the same class
// `intercept` finds its replacement in place and leaves it, and just the insertion has an effect.
void watch_texture(Texture* texture) {
    live_textures.insert(texture);
    observe(method_slot(texture, &Texture::Release), [](ULONG references, Texture* released) {
        // Release returns the references that are left. At 0 the object is gone, so the pointer
        // serves as a key and is not followed.
        if (references == 0) live_textures.erase(released);
    });
    observe(method_slot(texture, &Texture::LockRect), [](HRESULT, Texture*, UINT, auto*, auto*, DWORD flags) {
        ++texture_locks;
        // A lock that only reads, or that leaves the texture unmarked, is no upload by itself. A
        // lock with D3DLOCK_NO_DIRTY_UPDATE and one AddDirtyRect after it make one lock and one
        // upload.
        if (!(flags & (D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE))) ++texture_uploads;
    });
    count<&Texture::AddDirtyRect, texture_uploads>(texture);
}

void watch_device() {
    observe(method_slot(device, &Device::CreateTexture),
            [](HRESULT result, Device*, UINT, UINT, UINT, DWORD usage, D3DFORMAT, D3DPOOL, Texture** made,
               HANDLE*) {
                if (FAILED(result)) return;
                ++textures_made;
                // A texture to render into counts in both meters.
                if (usage & D3DUSAGE_RENDERTARGET) ++targets_made;
                watch_texture(*made);
            });
    count<&Device::CreateRenderTarget, targets_made>(device);
    count<&Device::CreateDepthStencilSurface, targets_made>(device);
    count<&Device::CreateVertexBuffer, buffers_made>(device);
    count<&Device::CreateIndexBuffer, buffers_made>(device);
    count<&Device::UpdateTexture, texture_uploads>(device);
    count<&Device::UpdateSurface, texture_uploads>(device);
    count<&Device::DrawPrimitive, draw_calls>(device);
    count<&Device::DrawPrimitiveUP, draw_calls>(device);
    count<&Device::DrawIndexedPrimitive, draw_calls>(device);
    count<&Device::DrawIndexedPrimitiveUP, draw_calls>(device);
}

// The second link of a chain: Direct3DCreate9 leads to this object, its CreateDevice to the
// device, and CreateTexture to the textures. A table can be reached only once an object of its
// class exists.
void watch_direct3d(IDirect3D9* direct3d) {
    observe(method_slot(direct3d, &IDirect3D9::CreateDevice),
            [](HRESULT result, IDirect3D9*, UINT, D3DDEVTYPE, HWND, DWORD, auto*, Device** made) {
                if (FAILED(result)) return;
                device = *made;
                watch_device();
            });
}

VALUE finish_drawing(VALUE) {
    lvx::ComPtr<IDirect3DQuery9> done;
    if (FAILED(player_device().CreateQuery(D3DQUERYTYPE_EVENT, done.put()))) {
        rb_raise(rb_eRuntimeError, "the device cannot tell when it has finished");
    }
    // Marks the end of what has been issued so far. The loop flushes, so that the mark reaches the
    // driver, and gives up its time slice while the answer is S_FALSE. An error ends the wait as
    // well.
    done->Issue(D3DISSUE_END);
    while (done->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) Sleep(0);
    return Qnil;
}

const Extension extension([](VALUE module) {
    observe(import_slot<decltype(Direct3DCreate9)>(nullptr, "Direct3DCreate9"), [](IDirect3D9* made, UINT) {
        if (made) watch_direct3d(made);
    });
    rb_define_module_function(module, "finish_drawing", finish_drawing, 0);
    define_meter(module, "textures_made", [] { return textures_made; });
    define_meter(module, "live_textures", [] { return live_textures.size(); });
    define_meter(module, "targets_made", [] { return targets_made; });
    define_meter(module, "buffers_made", [] { return buffers_made; });
    define_meter(module, "texture_locks", [] { return texture_locks; });
    define_meter(module, "texture_uploads", [] { return texture_uploads; });
    define_meter(module, "draw_calls", [] { return draw_calls; });
});

}  // namespace

Device& player_device() {
    // rb_raise does not return, so the line below is reached only with a device.
    if (!device) rb_raise(rb_eRuntimeError, "the player has made no device");
    return *device;
}

}  // namespace bench
