/*
 * Makes screen-sized textures to draw into, and reads parts of them back into bitmaps. create
 * charges the memory before it asks the device, and returns an empty target on failure. The member
 * `drawn` records what may not be transparent, so that clear_for can clear that much alone.
 */
#include "render/render_target.h"

#include "bitmap/device.h"
#include "host/runtime/game_window.h"
#include "host/runtime/script_error.h"

namespace lvx {
std::uint64_t RenderTarget::screen_bytes() {
    return std::uint64_t(screen_width) * screen_height * sizeof(Color);
}

RenderTarget RenderTarget::create(D3DCOLOR fill, Room room, MemoryBudget* share) {
    RenderTarget target;
    const std::uint64_t bytes = screen_bytes();
    // Counts the new target too: with three targets in `share`, the fourth must leave room for
    // four.
    const std::uint64_t keep_free = share ? share->charged() + bytes : 0;
    target.charge =
        room == Room::found ? picture_memory.force(bytes) : picture_memory.take(bytes, 0, keep_free);
    if (share && target.charge) target.shared = share->force(bytes);
    if (!target.charge ||
        FAILED(live_device().CreateTexture(screen_width, screen_height, 1, D3DUSAGE_RENDERTARGET,
                                           D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, target.storage.put(),
                                           nullptr)) ||
        FAILED(target.storage->GetSurfaceLevel(0, target.surface.put()))) {
        return {};
    }
    target.width = screen_width;
    target.height = screen_height;
    d3d_device->ColorFill(target.surface.get(), nullptr, fill);
    // A zero fill is transparent already; after any other, the first clear_for has the whole
    // target to clear.
    if (fill != 0) target.drawn = {0, 0, target.width, target.height};
    return target;
}

void RenderTarget::bind(DWORD index) const { d3d_device->SetRenderTarget(index, surface.get()); }

void RenderTarget::clear_for(const Area& area) {
    const Area reached = drawn.clipped(width, height);
    if (!reached.empty() || !area.empty()) bind();
    if (!reached.empty()) {
        const D3DRECT part{LONG(reached.left), LONG(reached.top), LONG(reached.right), LONG(reached.bottom)};
        d3d_device->Clear(1, &part, D3DCLEAR_TARGET, 0, 1, 0);
    }
    // Replaces the old area rather than adding to it, since that one has just been cleared.
    drawn = area;
}

// The parameter `drawn` hides the member of that name.
void RenderTarget::copy_to_bitmap(const RectData& part, Bitmap& bitmap, const Area& drawn,
                                  const Area& spot) const {
    bitmap.create_texture(part.width, part.height);
    const Area inside = Area::of(part).intersected(drawn).clipped(width, height);
    const Pixels to = bitmap.lock_all();
    if (inside.empty() || !to.origin) return;
    // GetRenderTargetData needs a surface of the target's full size and format, however small the
    // part, so the charge is for all of it.
    const MemoryCharge transfer = picture_memory.take(std::uint64_t(width) * height * sizeof(Color));
    if (!transfer) throw NoRoomError("failed to create bitmap");
    ComPtr<IDirect3DSurface9> copy;
    D3DLOCKED_RECT rows;
    if (FAILED(d3d_device->CreateOffscreenPlainSurface(width, height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                       copy.put(), nullptr)) ||
        FAILED(d3d_device->GetRenderTargetData(surface.get(), copy.get())) ||
        FAILED(copy->LockRect(&rows, nullptr, D3DLOCK_READONLY))) {
        return;
    }
    const Pixels from = to_pixels(rows, width, height);
    // From screen to target: with drawn.left 100 and spot.left 0 the shift is -100, so screen
    // column 120 is read from column 20. With part.x 110 it lands in bitmap column 10.
    const auto across = static_cast<int>(spot.left - drawn.left);
    const auto down = static_cast<int>(spot.top - drawn.top);
    for (auto y = static_cast<int>(inside.top); y < inside.bottom; ++y) {
        std::copy_n(from.row(y + down) + inside.left + across, inside.width(),
                    to.row(y - part.y) + (inside.left - part.x));
    }
    copy->UnlockRect();
}

}  // namespace lvx
