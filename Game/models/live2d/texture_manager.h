#pragma once

#include <d3d9.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "host/runtime/memory_budget.h"
#include "host/runtime/owners.h"

namespace lvx {

// The one owner of the models' textures. They are in the default pool, so none may see a device reset.
class LAppTextureManager {
public:
    struct TextureInfo {
        std::uint64_t id;  // never given out twice
        IDirect3DTexture9* texture;
    };

    static LAppTextureManager& instance();

    // From the bytes of an image file or, without any, from that file on disk. A failure is logged, and a
    // lack of memory told on the console.
    std::optional<TextureInfo> create_texture(std::span<const std::uint8_t> image,
                                              const std::string& file_name);

    void release_texture(std::uint64_t id) { textures.erase(id); }
    void release_textures() { textures.clear(); }

private:
    struct Texture {
        ComPtr<IDirect3DTexture9> texture;
        MemoryCharge charge;
    };

    std::map<std::uint64_t, Texture> textures;
    std::uint64_t last_id = 0;
};

}  // namespace lvx
