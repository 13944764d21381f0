#pragma once

#include <d3d9.h>

#include "bitmap/bitmap.h"
#include "bitmap/pixels.h"
#include "host/runtime/memory_budget.h"
#include "host/runtime/owners.h"

namespace lvx {

// A texture of the game screen's size that the device draws into. It does not survive a device reset.
class RenderTarget {
public:
    // Empty when the device refuses, or when the process has no room for it. The screen's own targets, whose
    // room the renderer finds for all of them at once, are charged whether they fit or not. Targets counted
    // in `share` leave the process at least as much room as that holds.
    enum class Room { ask, found };
    static RenderTarget create(D3DCOLOR fill, Room room = Room::ask, MemoryBudget* share = nullptr);
    static std::uint64_t screen_bytes();

    explicit operator bool() const { return static_cast<bool>(surface); }
    IDirect3DTexture9* texture() const { return storage.get(); }

    // Also makes the Direct3D viewport cover it, when `index` is 0.
    void bind(DWORD index = 0) const;

    // For a target that starts transparent and is drawn into only within `area` from now on: clears to
    // transparent black what earlier draws into it can have reached, and no more. Binds it, unless there is
    // nothing to clear and `area` is empty: a viewport that keeps a target it does not draw into costs no
    // change of target.
    void clear_for(const Area& area);

    // Gives `bitmap` the size and the picture of `part` of the screen, as far as it lies within `drawn`,
    // whose picture the target holds at `spot`: the rest is transparent. Throws "failed to create bitmap"
    // when there is no room for the picture, or for the copy on its way.
    void copy_to_bitmap(const RectData& part, Bitmap& bitmap) const {
        copy_to_bitmap(part, bitmap, whole(), whole());
    }
    void copy_to_bitmap(const RectData& part, Bitmap& bitmap, const Area& drawn, const Area& spot) const;

private:
    Area whole() const { return {0, 0, width, height}; }

    ComPtr<IDirect3DTexture9> storage;
    ComPtr<IDirect3DSurface9> surface;
    MemoryCharge charge;
    MemoryCharge shared;
    Area drawn;  // where it may not be transparent
    int width = 0;
    int height = 0;
};

}  // namespace lvx
