/*
 * Turns the bytes of an image into a Direct3D texture and keeps it under a number until it is
 * released. The memory is reserved before D3DX makes the texture, and the charge is stored beside
 * the texture, so erasing an entry drops both. Callers get a bare pointer, which is good only
 * while the entry is in the map.
 */
#include "models/live2d/texture_manager.h"

#include <d3dx9.h>

#include "bitmap/device.h"
#include "models/live2d/debug_print.h"
#include "models/live2d/model_file.h"
#include "models/live2d/texture_size.h"

namespace lvx {

LAppTextureManager& LAppTextureManager::instance() {
    // Never destroyed, since models may outlive static destruction.
    static LAppTextureManager& texture_manager = *new LAppTextureManager;
    return texture_manager;
}

auto LAppTextureManager::create_texture(std::span<const std::uint8_t> image, const std::string& file_name)
    -> std::optional<TextureInfo> {
    // A null span asks for the disk; one that is empty but not null does not, and fails below.
    // `from_disk` owns the bytes that `image` then views, so it must live to the end of the
    // function.
    const std::optional<FileBytes> from_disk = image.data() ? std::nullopt : read_file_from_disk(file_name);
    if (from_disk) image = *from_disk;

    constexpr auto no_room = "Not enough memory for a Live2D model's texture: it is drawn without it.";
    if (!image.empty() && !room_for_image_codec(image.size())) {
        report_shortage(no_room);
        return std::nullopt;
    }
    D3DXIMAGE_INFO size{};
    Texture made;
    if (!image.empty() && SUCCEEDED(D3DXGetImageInfoFromFileInMemory(image.data(), image.size(), &size))) {
        D3DCAPS9 caps{};
        live_device().GetDeviceCaps(&caps);
        made.charge = picture_memory.take(
            model_texture_bytes(size.Width, size.Height, caps.MaxTextureWidth, caps.MaxTextureHeight));
        if (!made.charge) {
            report_shortage(no_room);
            return std::nullopt;
        }
    }

    constexpr UINT all_levels = 0;
    if (image.empty() ||
        FAILED(D3DXCreateTextureFromFileInMemoryEx(
            d3d_device, image.data(), image.size(), D3DX_DEFAULT, D3DX_DEFAULT, all_levels, 0,
            D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3DX_FILTER_BOX | D3DX_FILTER_DITHER_DIFFUSION, D3DX_DEFAULT, 0,
            nullptr, nullptr, made.texture.put()))) {
        debug_print("Texture Load Error : %s", file_name.c_str());
        return std::nullopt;
    }
    const TextureInfo info{++last_id, made.texture.get()};
    // `info` is filled first, since the move empties `made`.
    textures.emplace(info.id, std::move(made));
    return info;
}

}  // namespace lvx
