// Drawing one sprite.
#include "bitmap/device.h"
#include "render/renderer.h"

namespace lvx {
namespace {

Transform transform_of(const Sprite& sprite, const Viewport& viewport) {
    const auto sum = [](int position, int corner, int scroll) {
        return static_cast<float>(static_cast<double>(position) + corner - scroll);
    };
    return world_transform({
        .position = {sum(sprite.world_x, viewport.rect->x, viewport.ox),
                     sum(sprite.world_y, viewport.rect->y, viewport.oy)},
        .origin = {static_cast<float>(sprite.ox), static_cast<float>(sprite.oy)},
        .zoom = {sprite.world_zoom_x, sprite.world_zoom_y},
        .shear = {sprite.shear_x, sprite.shear_y},
        .angle = sprite.angle,
        .mirror = sprite.mirror,
        .width = static_cast<float>(sprite.width()),
    });
}

void set_texel_params(DrawParams& params, const Sprite& sprite, IDirect3DTexture9* texture) {
    D3DSURFACE_DESC level;
    if (texture && sprite.bitmap) {
        const auto height = static_cast<float>(sprite.bitmap->height);
        params.texel = {1.0f / sprite.bitmap->width, 1 / height};
        params.texcoord_y_bottom = Area::of(*sprite.src_rect).bottom / height;
    } else if (texture && SUCCEEDED(texture->GetLevelDesc(0, &level))) {
        params.texel = {1.0f / level.Width, 1.0f / level.Height};
    }
}

// The built-in passes need the texel size only for a bush or a wave. Leaving it out otherwise lets sprites
// with different bitmaps share one batch.
DrawParams params_of(const Sprite& sprite, IDirect3DTexture9* texture, bool custom) {
    DrawParams params;
    params.tone = sprite.world_tone;
    params.blend_color = blend_color(sprite.world_color, sprite.flash.flash_color);
    params.texcoord_scale = {sprite.tex_scale_x(), sprite.tex_scale_y()};
    params.texcoord_offset = {sprite.tex_offset_x(), sprite.tex_offset_y()};

    const bool bush = custom || sprite.bush_depth > 0;
    const bool wave = custom || sprite.wave_amp != 0;
    if (bush || wave) set_texel_params(params, sprite, texture);
    if (bush) {
        params.bush_depth = sprite.bush_depth;
        params.bush_opacity = sprite.bush_opacity / 255.0f;
    }
    if (wave) {
        params.wave_amp = sprite.wave_amp;
        params.wave_angle = sprite.wave_angle;
        params.wave_length = sprite.wave_length;
        params.wave_phase = sprite.wave_phase;
    }
    return params;
}

}  // namespace

void Renderer::draw_sprite(Batch& batch, Sprite& sprite, const Viewport& viewport,
                           std::optional<Pass> layer) {
    if (!sprite.world_visible || sprite.flash.hides()) return;
    IDirect3DTexture9* const texture = sprite.texture();
    if (!texture && !sprite.draws_itself()) return;
    const Transform transform = transform_of(sprite, viewport);
    if (!transform.finite()) return;

    const bool custom = !layer && !sprite.effect.name.empty();
    const Pass pass = layer.value_or(pass_of_blend_type(sprite.blend_type));
    const DrawParams params = params_of(sprite, texture, custom);
    if (custom) {
        batch.use_custom_pass(sprite.effect, pass, params, sprite.addressing);
    } else {
        batch.use_pass(pass, params, sprite.addressing);
    }
    batch.set_transform(transform);

    const Area source = Area::of(*sprite.src_rect);
    if (texture && !sprite.skip_default_quad && !source.empty()) {
        const RECT rect = to_rect(source);
        batch.draw(texture, &rect, {}, D3DCOLOR_ARGB(static_cast<int>(sprite.world_opacity), 255, 255, 255));
    }
    sprite.draw(batch);
}

}  // namespace lvx
