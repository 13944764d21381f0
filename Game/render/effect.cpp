/*
 * Compiles the effect from its source text and hands draw parameters to it, sending only the ones
 * that changed. One table ties each parameter's name in the effect to its bytes in DrawParams, and
 * both the handle lookup and the comparison walk it by the same index. A build has to succeed
 * before the other methods are used, since they go through the compiled effect and its cached
 * handles. Each successful build also becomes the text that the next build adds to.
 */
#include "render/effect.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "bitmap/device.h"
#include "render/effect_source.h"

namespace lvx {
namespace {

struct Parameter {
    const char* name;
    std::size_t offset;  // in DrawParams
    std::size_t size;
};

// The row order fixes which slot of `handles` belongs to which parameter. The two halves of
// `texel` are separate floats in the effect, so they take a row each. A new field of DrawParams
// reaches the effect only through a row here and a larger parameter_count.
constexpr Parameter parameters[] = {
    {"sampWidth", offsetof(DrawParams, texel.x), sizeof(float)},
    {"sampHeight", offsetof(DrawParams, texel.y), sizeof(float)},
    {"tone", offsetof(DrawParams, tone), sizeof(Tone)},
    {"blendColor", offsetof(DrawParams, blend_color), sizeof(ColorF)},
    {"bushDepth", offsetof(DrawParams, bush_depth), sizeof(int)},
    {"bushOpacity", offsetof(DrawParams, bush_opacity), sizeof(float)},
    {"texcoordYBottom", offsetof(DrawParams, texcoord_y_bottom), sizeof(float)},
    {"texcoordScale", offsetof(DrawParams, texcoord_scale), sizeof(Vector2)},
    {"texcoordOffset", offsetof(DrawParams, texcoord_offset), sizeof(Vector2)},
    {"wave_amp", offsetof(DrawParams, wave_amp), sizeof(float)},
    {"wave_speedangle", offsetof(DrawParams, wave_angle), sizeof(float)},
    {"wave_freq", offsetof(DrawParams, wave_length), sizeof(float)},
    {"wave_phase", offsetof(DrawParams, wave_phase), sizeof(float)},
};

const std::byte* value_of(const Parameter& parameter, const DrawParams& params) {
    return reinterpret_cast<const std::byte*>(&params) + parameter.offset;
}

// The marker stays, so additions pile up in the order they were made.
void insert_before(std::string& text, std::string_view marker, std::string_view addition) {
    // Without the marker in the text the addition is dropped and nothing reports it.
    const std::size_t place = text.find(marker);
    if (place != text.npos) text.insert(place, std::string(addition) + '\n');
}

}  // namespace

bool Effect::build_effect(std::string_view functions, std::string_view passes) {
    // Works on a copy, so a failed compile leaves effect_text without the additions that broke it.
    std::string text = effect_text.empty() ? built_in_effect_source : effect_text;
    insert_before(text, "// [CUSTOM FUNCTIONS]", functions);
    insert_before(text, "// [CUSTOM PASSES]", passes);

    ComPtr<ID3DXEffect> built;
    ComPtr<ID3DXBuffer> errors;
    D3DXCreateEffect(d3d_device, text.data(), text.size(), nullptr, nullptr, 0, nullptr, built.put(),
                     errors.put());
    // `built` stays null when compilation fails, and a source without a "Render" technique counts
    // as a failure too.
    const D3DXHANDLE technique = built ? built->GetTechniqueByName("Render") : nullptr;
    D3DXTECHNIQUE_DESC description;
    if (!technique || FAILED(built->GetTechniqueDesc(technique, &description))) {
        if (errors) {
            std::printf("%.*s", int(errors->GetBufferSize()),
                        static_cast<const char*>(errors->GetBufferPointer()));
            std::fflush(stdout);
        }
        return false;
    }

    // find_pass looks in the current technique, so it has to be set on every new effect.
    built->SetTechnique(technique);
    effect = std::move(built);
    effect_text = std::move(text);
    pass_count = description.Passes;
    cache_effect_handles();
    // The new effect has received none of the earlier values; with `current` kept, set_params
    // would skip those that seem unchanged.
    forget_params();
    return true;
}

void Effect::cache_effect_handles() {
    static_assert(std::size(parameters) == parameter_count);
    for (std::size_t i = 0; i < parameter_count; ++i) {
        handles[i] = effect->GetParameterByName(nullptr, parameters[i].name);
    }
    bicubic_taps = effect->GetParameterByName(nullptr, "lvx_bicubicTaps");
}

// Direct3D gives a handle for a name but Pass holds an index, so this walks the passes until a
// handle matches. The index is what the rest of the renderer can use.
std::optional<Pass> Effect::find_pass(const std::string& name) const {
    const D3DXHANDLE technique = effect->GetCurrentTechnique();
    const D3DXHANDLE wanted = effect->GetPassByName(technique, name.c_str());
    for (UINT index = 0; index < pass_count; ++index) {
        if (effect->GetPass(technique, index) == wanted) return Pass{index};
    }
    std::printf("Effect pass %s not found.\n", name.c_str());
    std::fflush(stdout);
    return std::nullopt;
}

void Effect::set_params(const DrawParams& params) {
    if (!current || params.texel != current->texel) set_bicubic_taps(params.texel);
    for (std::size_t i = 0; i < parameter_count; ++i) {
        const Parameter& parameter = parameters[i];
        const std::byte* const value = value_of(parameter, params);
        // Compares bytes, not numbers: 0.0 and -0.0 count as different, which costs one needless
        // SetValue and nothing else.
        if (!current || std::memcmp(value, value_of(parameter, *current), parameter.size) != 0) {
            effect->SetValue(handles[i], value, parameter.size);
        }
    }
    current = params;
}

void Effect::set_bicubic_taps(Vector2 texel) {
    // Column by column, the texel centres from one before to two after the texel at the point's upper left.
    std::array<Vector2, 16> taps;
    // Offsets run from -0.5 to 2.5 texels on both axes. For x = 1 and y = 2, taps[6] is (0.5, 1.5)
    // texels.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) taps[4 * x + y] = {(x - 0.5f) * texel.x, (y - 0.5f) * texel.y};
    }
    effect->SetValue(bicubic_taps, taps.data(), sizeof taps);
}

}  // namespace lvx
