#pragma once

#include <map>
#include <memory>
#include <string>

struct ID3DXEffect;

namespace lvx {

class Bitmap;

// The pass that a script chose for a sprite or a viewport, and the parameters to set before it begins.
struct EffectParams {
    // Names that the effect lacks are passed over, and so are disposed bitmaps.
    void apply(ID3DXEffect& effect) const;

    std::string name;  // empty for the built-in pass
    std::map<std::string, float> floats;
    std::map<std::string, std::shared_ptr<Bitmap>> textures;
};

}  // namespace lvx
