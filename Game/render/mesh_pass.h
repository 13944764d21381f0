#pragma once

#include <d3d9.h>

#include "bitmap/bitmap.h"
#include "render/batch.h"

namespace lvx {

// A vertex for the fixed-function stage to transform.
struct MeshVertex {
    static constexpr DWORD format = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

    float x = 0;
    float y = 0;
    float z = 0;
    D3DCOLOR color = 0xFFFFFFFF;
    float u = 0;
    float v = 0;
};

// Whether the depth buffer may hold anything but its cleared value: only meshes test and write it, so a frame
// without them leaves it clean. A new depth buffer holds anything.
inline bool depth_written = true;

// While this lives, the device is set up for a sprite that draws triangles of its own: straight alpha, both
// faces, and the depth buffer. Their colour is texture times vertex colour, unless the sprite has a custom
// pass. Afterwards the batch goes on as if nothing had happened.
class MeshPass {
public:
    MeshPass(Batch& batch, DWORD vertex_format);
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    void set_transforms(const D3DMATRIX& world, const D3DMATRIX& projection) const;
    void set_texture(Bitmap* bitmap) const;  // none, or a disposed one, leaves the vertex colours alone
    void set_additive(bool additive) const;

private:
    Batch& batch;
};

}  // namespace lvx
