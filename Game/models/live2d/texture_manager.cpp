#include "models/live2d/texture_manager.h"

#include <d3dx9.h>

#include "bitmap/device.h"
#include "models/live2d/debug_print.h"
#include "models/live2d/model_file.h"

namespace lvx {

LAppTextureManager& LAppTextureManager::instance() {
    // Never destroyed, since models may outlive static destruction.
    static LAppTextureManager& texture_manager = *new LAppTextureManager;
    return texture_manager;
}

auto LAppTextureManager::create_texture(std::span<const std::uint8_t> image, const std::string& file_name)
    -> std::optional<TextureInfo> {
    const std::optional<FileBytes> from_disk = image.data() ? std::nullopt : read_file_from_disk(file_name);
    if (from_disk) image = *from_disk;

    constexpr UINT all_levels = 0;
    ComPtr<IDirect3DTexture9> texture;
    if (image.empty() ||
        FAILED(D3DXCreateTextureFromFileInMemoryEx(
            d3d_device, image.data(), image.size(), D3DX_DEFAULT, D3DX_DEFAULT, all_levels, 0,
            D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3DX_FILTER_BOX | D3DX_FILTER_DITHER_DIFFUSION, D3DX_DEFAULT, 0,
            nullptr, nullptr, texture.put()))) {
        debug_print("Texture Load Error : %s", file_name.c_str());
        return std::nullopt;
    }
    const TextureInfo info{++last_id, texture.get()};
    textures.emplace(info.id, std::move(texture));
    return info;
}

}  // namespace lvx
