#pragma once

#include <d3dx9.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "bitmap/tone.h"
#include "host/runtime/owners.h"
#include "render/sprite_math.h"

namespace lvx {

// The passes of shaders/effect.fx that the renderer uses itself. Any other index is a pass chosen by name.
enum class Pass : UINT {
    alpha_blend = 0,
    additive = 1,
    subtractive = 2,
    transition = 4,
    render_target = 5,
    divide_alpha = 8,
};

constexpr Pass pass_of_blend_type(int blend_type) {
    return blend_type == 1 ? Pass::additive : blend_type == 2 ? Pass::subtractive : Pass::alpha_blend;
}

// The effect's parameters for one draw. The defaults leave a picture as it is.
struct DrawParams {
    bool operator==(const DrawParams&) const = default;

    Vector2 texel{1, 1};
    Tone tone;
    ColorF blend_color;
    int bush_depth = 0;
    float bush_opacity = 1;
    float texcoord_y_bottom = 1;
    Vector2 texcoord_scale{1, 1};
    Vector2 texcoord_offset;
    float wave_amp = 0;
    float wave_angle = 0;
    float wave_length = 0;
    float wave_phase = 0;
};

// The one D3DX effect: the built-in source and whatever scripts have added to it.
class Effect {
public:
    // Adds the two texts at their markers and compiles. On failure the compiler's complaints go to standard
    // output, and everything stays as it was.
    bool build_effect(std::string_view functions, std::string_view passes);

    ID3DXEffect* operator->() const { return effect.get(); }
    ID3DXEffect& operator*() const { return *effect.get(); }

    // Says so on standard output when there is no such pass.
    std::optional<Pass> find_pass(const std::string& name) const;

    void set_params(const DrawParams& params);

    // The texel size that the bicubic taps are offset by; set_params sets them with the rest.
    void set_bicubic_taps(Vector2 texel);

    // To be called when parameters were set by another way.
    void forget_params() { current.reset(); }

private:
    static constexpr std::size_t parameter_count = 13;

    void cache_effect_handles();

    ComPtr<ID3DXEffect> effect;
    std::string effect_text;
    UINT pass_count = 0;
    std::array<D3DXHANDLE, parameter_count> handles{};
    D3DXHANDLE bicubic_taps = nullptr;
    std::optional<DrawParams> current;
};

}  // namespace lvx
