#pragma once

#include <d3dx9.h>

#include <optional>

#include "render/effect.h"
#include "render/effect_params.h"

namespace lvx {

// Owned by the renderer.
inline ID3DXSprite* d3dx_sprite = nullptr;

// Whether the depth buffer may hold anything but its cleared value. Only meshes and a script's own passes can
// write it, so a frame without them leaves it clean. A new depth buffer holds anything.
inline bool depth_written = true;

enum class Filter { point, linear };

void set_sampler_filter(Filter filter);
void set_sampler_addressing(D3DTEXTUREADDRESS addressing);

// A run of drawing into the current render target and Direct3D viewport, with the effect and the sprite
// batcher. Quads queue up for as long as pass, parameters and addressing stay the same, so that the picture
// is that of one pass for each sprite at the cost of one for each change.
class Batch {
public:
    // Everything is drawn `shift` away from where its transform puts it.
    Batch(Effect& effect, Filter filter, Vector2 shift = {});
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();

    void use_pass(Pass pass, const DrawParams& params = {}, D3DTEXTUREADDRESS addressing = D3DTADDRESS_CLAMP);

    // Uses the pass that a script chose, or `fallback` when there is none of that name. Never shared with the
    // draws that follow.
    void use_custom_pass(const EffectParams& custom, Pass fallback, const DrawParams& params,
                         D3DTEXTUREADDRESS addressing);

    void set_transform(const Transform& transform);
    const Transform& transform() const { return current_transform; }  // without the shift

    // Queues the `source` part of a texture (all of it for null) with its corner at `position`.
    void draw(IDirect3DTexture9* texture, const RECT* source, Vector2 position = {},
              D3DCOLOR color = 0xFFFFFFFF);

private:
    friend class MeshPass;

    struct State {
        bool operator==(const State&) const = default;

        Pass pass;
        DrawParams params;
        D3DTEXTUREADDRESS addressing;
    };

    void begin_batcher();
    void begin_pass(const State& state);
    void end_pass();
    void flush();

    Effect& effect;
    const Filter filter;
    const Vector2 shift;
    Transform current_transform;
    std::optional<State> open;
    bool open_is_custom = false;
    int queued = 0;
};

}  // namespace lvx
