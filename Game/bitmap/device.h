// The Direct3D device, as the rooms below the renderer see it.
#pragma once

#include <d3d9.h>

#include <cstdint>
#include <string_view>

#include "bitmap/pixels.h"
#include "host/runtime/room_probe.h"

namespace lvx {

// Owned by the renderer. Null before start-up has made it and after shut-down.
inline IDirect3DDevice9* d3d_device = nullptr;

// A script can run on for a moment after the window was closed. When it then needs the device, the process
// ends as it would have at the next message.
IDirect3DDevice9& live_device();

// Whether the device can hold a texture of that size.
bool fits_device(int width, int height);

inline RECT to_rect(const Area& area) {
    return {LONG(area.left), LONG(area.top), LONG(area.right), LONG(area.bottom)};
}

inline Pixels to_pixels(const D3DLOCKED_RECT& locked, int width, int height) {
    return {static_cast<Color*>(locked.pBits), locked.Pitch / int{sizeof(Color)}, width, height};
}

// Waits until the device has done what it was given, which includes letting go of what was released.
void finish_device_work();

// As `process_has_room`, beside what the device has yet to take, and after it has let go of what was released
// but not yet given back.
bool room_after_frees(const RoomAsked& asked);

// Whether an image file of that many bytes, or a picture of them, can be decoded or encoded now.
bool room_for_image_codec(std::uint64_t image_bytes);

// False when there is no texture or the file could not be written. The path is UTF-8.
bool save_texture_as_png(IDirect3DTexture9* texture, std::string_view path);

}  // namespace lvx
