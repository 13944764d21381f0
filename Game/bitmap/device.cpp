/*
 * Decides whether a large memory request can go ahead while the device may still hold what was
 * released. `settle` waits for the device and then clears the unsettled count, so a probe after it
 * sees the real state. The image codec check and the PNG writer go through the same test.
 */
#include "bitmap/device.h"

#include <d3dx9.h>

#include <utility>

#include "host/runtime/address_space.h"
#include "host/runtime/memory_budget.h"
#include "host/runtime/owners.h"
#include "host/runtime/ruby_api.h"
#include "host/runtime/text_encoding.h"

namespace lvx {

IDirect3DDevice9& live_device() {
    if (!d3d_device) ruby_api.exit_process(0);
    return *d3d_device;
}

bool fits_device(int width, int height) {
    D3DCAPS9 caps{};
    live_device().GetDeviceCaps(&caps);
    return width >= 1 && height >= 1 && DWORD(width) <= caps.MaxTextureWidth &&
           DWORD(height) <= caps.MaxTextureHeight;
}

void finish_device_work() {
    ComPtr<IDirect3DQuery9> done;
    if (!d3d_device || FAILED(d3d_device->CreateQuery(D3DQUERYTYPE_EVENT, done.put()))) return;
    // The flush pushes the queued commands out, without which the event might not be reached. An
    // error such as a lost device also ends the loop, since only S_FALSE means "not yet".
    done->Issue(D3DISSUE_END);
    while (done->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) Sleep(0);
}

namespace {

// Beyond this, the device is made to catch up before the next request, whose probe would grow large.
constexpr std::uint64_t most_unsettled = 256 * megabyte;

// The release count at the last settling; a different count means that something was released
// since.
std::uint64_t releases_seen = 0;

void settle() {
    finish_device_work();
    forget_room();
    MemoryBudget::unsettled = 0;
    releases_seen = MemoryBudget::releases;
}

}  // namespace

bool room_after_frees(const RoomAsked& asked) {
    if (MemoryBudget::unsettled > most_unsettled) settle();
    RoomAsked beside_unsettled = asked;
    beside_unsettled.spare += MemoryBudget::unsettled;
    if (process_has_room(beside_unsettled)) return true;
    const bool given_back = MemoryBudget::give_back && MemoryBudget::give_back();
    // With nothing given back, released or unsettled, a second probe could only repeat the first.
    if (!given_back && releases_seen == MemoryBudget::releases && MemoryBudget::unsettled == 0) return false;
    settle();
    return process_has_room(asked);
}

bool room_for_image_codec(std::uint64_t image_bytes) {
    // The codecs are loaded and copy the picture; without room they fail beyond repair.
    return room_after_frees(
        {.blocks = {image_bytes, image_bytes}, .spare_block = frame_block, .spare = request_reserve});
}

// The room check comes before the save, and the 64-bit product keeps large textures from
// overflowing: 640 × 480 asks for 1,228,800 bytes.
bool save_texture_as_png(IDirect3DTexture9* texture, std::string_view path) {
    D3DSURFACE_DESC level;
    return texture && SUCCEEDED(texture->GetLevelDesc(0, &level)) &&
           room_for_image_codec(std::uint64_t{level.Width} * level.Height * 4) &&
           SUCCEEDED(D3DXSaveTextureToFileW(utf8_to_utf16(path).c_str(), D3DXIFF_PNG, texture, nullptr));
}

}  // namespace lvx
