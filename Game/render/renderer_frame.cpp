// One frame: each viewport into its target, the screen from those and its own sprites, then brightness or
// transition, and the result onto the back buffer. No script code runs in here, so nothing is freed under it.
#include "bitmap/device.h"
#include "host/runtime/arithmetic.h"
#include "host/runtime/game_window.h"
#include "host/runtime/resource_file.h"
#include "host/runtime/script_error.h"
#include "render/letterbox.h"
#include "render/renderer.h"
#include "render/renderer_client.h"

namespace lvx {
namespace {

constexpr D3DCOLOR opaque_black = 0xFF000000;

std::uint8_t to_byte(float fraction) { return std::clamp(truncate(fraction * 255), 0, 255); }

void clear_color(D3DCOLOR color) { d3d_device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1, 0); }

// A scene with a clean depth buffer, which ends with the back buffer bound again.
class Scene {
public:
    explicit Scene(const RenderTarget& any_target) {
        d3d_device->GetRenderTarget(0, back_buffer.put());
        d3d_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        if (depth_written) {
            any_target.bind();  // the clear reaches only as far as the bound target
            d3d_device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1, 0);
            depth_written = false;
        }
        d3d_device->BeginScene();
    }

    ~Scene() {
        bind_back_buffer();
        d3d_device->EndScene();
    }

    void bind_back_buffer() const { d3d_device->SetRenderTarget(0, back_buffer.get()); }

private:
    ComPtr<IDirect3DSurface9> back_buffer;
};

}  // namespace

void Renderer::render_frame(bool present, bool live_scene) {
    const bool is_frozen = transition_state == frozen;
    const bool in_transition = transition_state > 0;
    if (in_transition) {
        --transition_state;
    } else {
        step_fade();
    }

    const bool room = room_to_draw();
    if (has_targets() && room) {
        targets_refused = false;
        pre_render();
        const Scene scene(extra_target);
        render_viewports();
        // While frozen, `scene_target` keeps the last picture. The scene as it stands then goes to the spare
        // target, and its second output where brightness draws next.
        const RenderTarget* composed = &scene_target;
        if (!is_frozen) {
            compose_screen(in_transition ? final_target : scene_target, extra_target);
        } else if (live_scene) {
            compose_screen(extra_target, final_target);
            composed = &extra_target;
        }

        // At full brightness the scene is the picture as it is.
        picture_is_final = in_transition || (brightness & 0xFF) != 255 || composed != &scene_target;
        if (picture_is_final) {
            final_target.bind();
            if (in_transition) {
                draw_transition();
            } else {
                draw_with_brightness(*composed);
            }
        }
        if (present) {
            scene.bind_back_buffer();
            draw_to_back_buffer();
        }
        device_has_drawn = true;
    }
    if (present &&
        (!has_targets() || device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)) {
        recover_device();
    }
}

bool Renderer::room_to_draw() const {
    const bool room = MemoryBudget::has_room(device_has_drawn ? frame_room : first_frame_room);
    if (!room) report_shortage("Not enough memory to draw: frames are left out until there is.");
    return room;
}

void Renderer::step_fade() {
    if (fade_counter == 0) return;
    const bool out = fade_counter > 0;
    fade_counter += out ? -1 : 1;
    brightness = static_cast<int>(std::int64_t{fade_counter} * 255 / fade_duration) + (out ? 0 : 255);
}

void Renderer::pre_render() {
    for (RendererClient* client : renderer_clients) client->before_frame();

    // A tree can span viewports, so all are prepared before any is composed.
    for (const auto step : {&Viewport::prepare_sprites, &Viewport::compose_sprites}) {
        (screen_viewport.*step)();
        for (Viewport* viewport : viewport_list) (viewport->*step)();
    }
    sort_viewports_by_draw_order(viewport_list);
}

// The pictures slot after slot, each slot's shared target once with all the pictures that it holds.
void Renderer::render_viewports() {
    shared_targets.slots.start_frame(screen_width, screen_height);
    drawing_order.clear();
    for (std::size_t index = 0; index < viewport_list.size(); ++index) {
        Viewport& viewport = *viewport_list[index];
        viewport.picture_slot = Viewport::no_slot;
        if (!viewport.has_own_pass()) viewport.target = {};
        if (place_picture(viewport)) drawing_order.emplace_back(viewport.picture_slot, index);
    }
    std::ranges::sort(drawing_order);

    for (auto first = drawing_order.begin(); first != drawing_order.end();) {
        const std::size_t slot = first->first;
        slot_group.clear();
        for (; first != drawing_order.end() && first->first == slot; ++first) {
            Viewport& viewport = *viewport_list[first->second];
            if (viewport.has_own_pass()) {
                render_own_picture(viewport);
            } else {
                slot_group.push_back(&viewport);
            }
        }
        render_shared_pictures(slot, slot_group);
    }
}

// A picture is packed with others, away from its place, when that leaves its pixels as they are: when its
// sprites lie on whole pixels and are sampled at points, and need no depth. Whether it has a place: a picture
// without sprites needs none, unless a pass of its own reads it.
bool Renderer::place_picture(Viewport& viewport) {
    PictureSlots& slots = shared_targets.slots;
    const Area area = picture_area(viewport);
    const bool own = viewport.has_own_pass();
    if (area.empty() && !own) return false;
    const bool uses_depth = viewport.uses_depth();
    const bool in_place = own || uses_depth || filter == Filter::linear || !viewport.moves_exactly();
    const PictureSlots::Spot spot =
        in_place ? PictureSlots::Spot{slots.place(area, !own, uses_depth, picture_gap()), area}
                 : slots.pack(area, picture_gap());
    viewport.picture_slot = spot.slot;
    viewport.picture_area = area;
    viewport.picture_spot = spot.area;
    return true;
}

// Only its sprites make it more than transparent.
Area Renderer::picture_area(Viewport& viewport) {
    if (!viewport.needs_target()) return {};
    return viewport.sorted_sprites().empty() ? Area{} : viewport.visible_area();
}

// A picture that is drawn with filtering reads a pixel around its area too, which another's must not be.
int Renderer::picture_gap() const { return filter == Filter::linear ? 1 : 0; }

void Renderer::render_own_picture(Viewport& viewport) {
    // Once one viewport finds no room for its picture, the others of the frame do not look again.
    if (!viewport.target && targets_refused) return;
    if (!viewport.make_target()) {
        targets_refused = true;
        return;
    }
    const Area& area = viewport.picture_area;
    // Its sprites reach only as far as its rectangle, and the rest of the target stays transparent.
    viewport.target.clear_for(area);
    if (!area.empty()) draw_picture(viewport, area);
}

void Renderer::render_shared_pictures(std::size_t slot, std::span<Viewport* const> viewports) {
    if (viewports.empty()) return;
    RenderTarget* target =
        shared_targets.find(slot) || !targets_refused ? shared_targets.make(slot) : nullptr;
    if (!target) {
        targets_refused = true;
        for (Viewport* viewport : viewports) viewport->picture_slot = Viewport::no_slot;
        return;
    }
    target->bind();
    clears.clear();
    for (Viewport* viewport : viewports) {
        const Area reach = viewport->picture_spot.grown(picture_gap()).clipped(screen_width, screen_height);
        clears.push_back({LONG(reach.left), LONG(reach.top), LONG(reach.right), LONG(reach.bottom)});
    }
    d3d_device->Clear(static_cast<DWORD>(clears.size()), clears.data(), D3DCLEAR_TARGET, 0, 1, 0);
    for (Viewport* viewport : viewports) draw_picture(*viewport, viewport->picture_spot);
}

// Into the bound target, within `spot`, where the part of the screen that it covers is moved.
void Renderer::draw_picture(Viewport& viewport, const Area& spot) {
    const D3DVIEWPORT9 clip{
        DWORD(spot.left), DWORD(spot.top), DWORD(spot.width()), DWORD(spot.height()), 0, 1};
    device->SetViewport(&clip);

    const Area& area = viewport.picture_area;
    Batch batch(effect, filter, size_of(int(spot.left - area.left), int(spot.top - area.top)));
    const auto no_layer = viewport.fast_layers.end();
    auto layer = no_layer;
    for (Sprite* sprite : viewport.sorted_sprites()) {
        // The sprite that ends a layer is drawn on its own; the next layer can begin only after it.
        if (layer == no_layer) layer = viewport.fast_layers.find(truncate(sprite->world_z));
        if (layer != no_layer && sprite->world_z != layer->first) layer = no_layer;
        draw_sprite(batch, *sprite, viewport,
                    layer == no_layer ? std::nullopt : std::optional(pass_of_blend_type(layer->second)));
    }
}

const RenderTarget* Renderer::picture_of(const Viewport& viewport) {
    if (viewport.has_own_pass()) return viewport.target ? &viewport.target : nullptr;
    return shared_targets.find(viewport.picture_slot);
}

void Renderer::compose_screen(const RenderTarget& target, const RenderTarget& second_output) {
    target.bind();
    clear_color(opaque_black);
    second_output.bind(1);  // after the clear, which would reach it too: nothing reads it
    {
        Batch batch(effect, filter);
        merge_by_draw_order(
            screen_viewport.sorted_sprites(), viewport_list,
            [&](Sprite& sprite) { draw_sprite(batch, sprite, screen_viewport); },
            [&](const Viewport& viewport) { draw_viewport(batch, viewport); });
    }
    device->SetRenderTarget(1, nullptr);
}

void Renderer::draw_viewport(Batch& batch, const Viewport& viewport) {
    if (!viewport.visible) return;
    if (viewport.needs_target()) {
        const RenderTarget* picture = picture_of(viewport);
        if (!picture) return;  // there was no room for its picture, or it has none
        draw_viewport_picture(batch, viewport, *picture);
    }
    if (viewport.color->record().alpha > 0 || viewport.flash.colors()) draw_overlay(batch, viewport);
}

void Renderer::draw_viewport_picture(Batch& batch, const Viewport& viewport, const RenderTarget& picture) {
    DrawParams params;
    params.texel = {1.0f / screen_width, 1.0f / screen_height};
    params.tone = viewport.tone->record();
    const int alpha = viewport.flash.hides() ? to_byte(viewport.flash.hide_flash_progress) : 255;
    const D3DCOLOR color = D3DCOLOR_ARGB(alpha, 255, 255, 255);
    const Area& area = viewport.picture_area;

    batch.set_transform({});
    if (viewport.has_own_pass()) {
        batch.use_custom_pass(viewport.effect, Pass::divide_alpha, params, D3DTADDRESS_CLAMP);
        batch.draw(picture.texture(), nullptr, {}, color);
    } else if (!area.empty()) {
        // Only its own spot of the target holds its picture.
        const RECT source = to_rect(viewport.picture_spot);
        batch.use_pass(Pass::divide_alpha, params);
        batch.draw(picture.texture(), &source, size_of(int(area.left), int(area.top)), color);
    }
}

void Renderer::draw_overlay(Batch& batch, const Viewport& viewport) {
    const ColorF color = ColorF::of(viewport.color->record());
    const ColorF& flash = viewport.flash.flash_color;
    const Area area = viewport.visible_area();
    *overlay.color =
        ColorValue(Color::rgba(to_byte(color.red + flash.red), to_byte(color.green + flash.green),
                               to_byte(color.blue + flash.blue), 255));
    overlay.opacity = to_byte(color.alpha + flash.alpha);
    overlay.x = area.left;
    overlay.y = area.top;
    overlay.zoom_x = area.width();
    overlay.zoom_y = area.height();
    overlay.update_effective();
    draw_sprite(batch, overlay, screen_viewport);
}

// The frozen picture, over the new scene that `final_target` holds.
void Renderer::draw_transition() {
    // While a transition runs, the scene goes elsewhere and this target keeps the frozen one, before
    // brightness.
    IDirect3DTexture9* const frozen_picture =
        frozen_image.texture() ? frozen_image.texture() : scene_target.texture();
    const auto frames_left = static_cast<float>(transition_state);
    Batch batch(effect, Filter::point);
    if (IDirect3DTexture9* const thresholds = transition_image.texture()) {
        const float softness = vague / 255.0f;
        const float progress = (softness + 1) * frames_left / transition_duration;
        effect->SetTexture("transitionTexture", thresholds);
        effect->SetFloat("transitionThresholdMin", 1 - (progress - softness));
        effect->SetFloat("transitionThresholdMax", 1 - progress);
        batch.use_pass(Pass::transition);
        batch.draw(frozen_picture, nullptr);
    } else {
        // One draw that both fades the old picture out and dims the new scene to the current brightness.
        const float old_share = frames_left / transition_duration;
        const float alpha = 1 - brightness / 255.0f + brightness * old_share / 255;
        const std::uint8_t gray = alpha == 0 ? 255 : to_byte(old_share / alpha);
        batch.use_pass(Pass::render_target);
        batch.draw(frozen_picture, nullptr, {}, D3DCOLOR_ARGB(to_byte(alpha), gray, gray, gray));
    }
}

// Colour times brightness, in place of what the target held: the scene covers it, so it needs no clear. The
// picture keeps the scene's alpha, which the step to the back buffer lays over black.
void Renderer::draw_with_brightness(const RenderTarget& scene) {
    const auto level = static_cast<std::uint8_t>(brightness);
    Batch batch(effect, Filter::point);
    batch.use_pass(Pass::render_target);
    d3d_device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    batch.draw(scene.texture(), nullptr, {}, D3DCOLOR_ARGB(255, level, level, level));
    batch.use_pass(Pass::alpha_blend);  // which puts blending back
}

// The picture over black, which is what the back buffer shows, without a clear where the picture covers it.
void Renderer::draw_to_back_buffer() {
    const Vector2 screen = size_of(screen_width, screen_height);
    Transform stretch = Transform::scaling({window_width / screen.x, window_height / screen.y});
    if (fullscreen()) {
        const Letterbox box(screen, size_of(display_width, display_height));
        stretch = Transform::scaling({box.scale, box.scale}, box.offset);
        clear_color(opaque_black);  // the bars
    }
    Batch batch(effect, filter);
    batch.set_transform(stretch);
    d3d_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    batch.draw(picture().texture(), nullptr);
}

void Renderer::snap_screen(Bitmap& snapshot, bool live_scene) {
    render_frame(false, live_scene);
    picture().copy_to_bitmap({0, 0, screen_width, screen_height}, snapshot);
}

void Renderer::snap_viewport(Viewport& viewport, Bitmap& snapshot) {
    // One left behind by an earlier renderer is drawn no more.
    if (has_targets() && std::ranges::find(viewport_list, &viewport) != viewport_list.end() &&
        room_to_draw()) {
        viewport.prepare_sprites();
        viewport.compose_sprites();
        const Scene scene(extra_target);
        targets_refused = false;
        viewport.picture_slot = Viewport::no_slot;
        // Beside this frame's other pictures, which the next frame draws again before it reads them.
        if (place_picture(viewport)) {
            Viewport* const alone[] = {&viewport};
            viewport.has_own_pass() ? render_own_picture(viewport)
                                    : render_shared_pictures(viewport.picture_slot, alone);
        }
    }
    copy_picture(viewport, *viewport.rect, snapshot);
}

void Renderer::copy_picture(const Viewport& viewport, const RectData& part, Bitmap& bitmap) {
    static const RenderTarget none;
    const RenderTarget* picture = picture_of(viewport);
    // A shared target holds the pictures of others beside its own; a target of its own is transparent around
    // it.
    if (!picture) return none.copy_to_bitmap(part, bitmap);
    picture->copy_to_bitmap(part, bitmap, viewport.picture_area, viewport.picture_spot);
}

void Renderer::keep_frozen_picture() {
    try {
        snap_screen(frozen_image, false);
    } catch (const NoRoomError&) {
        frozen_image.dispose();
        report_shortage("Not enough memory to keep the frozen picture: transitions start from it undimmed.");
    }
}

void Renderer::freeze() {
    keep_frozen_picture();
    transition_state = frozen;
}

void Renderer::start_fade(int frames, bool out) {
    fade_duration = std::max(frames, 0);
    fade_counter = out ? fade_duration : -fade_duration;
    transition_state = 0;
}

void Renderer::start_transition(int frames, std::string_view image_name, int softness) {
    transition_image.dispose();
    try {
        if (!image_name.empty() && !resource_path(image_name).empty()) transition_image.load(image_name);
    } catch (const NoRoomError&) {
        transition_image.dispose();
        report_shortage("Not enough memory for a transition's image: it fades evenly instead.");
    }
    keep_frozen_picture();
    brightness = 255;
    transition_state = transition_duration = std::max(frames, 0);
    vague = std::max(softness, 0);
}

}  // namespace lvx
