#include "render/sprite.h"

#include "render/sprite_math.h"
#include "render/viewport.h"

namespace lvx {

Sprite::~Sprite() { unlink(); }

void Sprite::unlink() {
    if (viewport) viewport->remove(*this);
    if (tree_parent) tree_parent->remove_child(*this);
    for (Sprite* child : children) child->tree_parent = nullptr;
    children.clear();
}

void Sprite::init(Viewport* new_viewport) {
    reset();
    set_viewport(new_viewport);
}

void Sprite::reset() {
    unlink();
    static_cast<SpriteSettings&>(*this) = {};
}

void Sprite::dispose() {
    disposed = true;
    unlink();
    video.reset();
    bitmap.reset();
    effect = {};
}

void Sprite::set_viewport(Viewport* new_viewport) {
    if (!new_viewport) new_viewport = &screen_viewport;
    if (new_viewport == viewport) return;
    if (viewport) viewport->remove(*this);
    new_viewport->add(*this);
}

void Sprite::set_bitmap(std::shared_ptr<Bitmap> shown) {
    bitmap = std::move(shown);
    *src_rect = bitmap ? RectData{0, 0, bitmap->width, bitmap->height} : RectData{};
}

void Sprite::update() {
    flash.step();
    // A whole quotient, so a speed below the length adds nothing. Games are tuned to that.
    if (wave_length != 0) wave_angle += static_cast<float>(std::int64_t{wave_speed} / wave_length);
    if (video && !video->advance_video(bitmap.get())) video.reset();
}

bool Sprite::moves_exactly() const {
    return world_zoom_x == 1 && world_zoom_y == 1 && angle == 0 && shear_x == 0 && shear_y == 0 &&
           wave_amp == 0 && tex_scale_x() == 1 && tex_scale_y() == 1 && effect.name.empty();
}

bool Sprite::descends_from(const Sprite& ancestor) const {
    if (ancestor.children.empty()) return this == &ancestor;
    const Sprite* sprite = this;
    while (sprite && sprite != &ancestor) sprite = sprite->tree_parent;
    return sprite != nullptr;
}

void Sprite::add_child(Sprite& child) {
    children.push_back(&child);
    child.tree_parent = this;
}

bool Sprite::remove_child(Sprite& child) {
    if (child.tree_parent != this) return false;
    std::erase(children, &child);
    child.tree_parent = nullptr;
    return true;
}

void Sprite::update_effective() {
    compose();
    if (children.empty()) return;

    // No recursion, since a script decides how deep the tree is. Static, so that a frame allocates nothing.
    static std::vector<Sprite*> waiting;
    waiting.assign(children.begin(), children.end());
    while (!waiting.empty()) {
        Sprite* const sprite = waiting.back();
        waiting.pop_back();
        sprite->compose();
        waiting.insert(waiting.end(), sprite->children.begin(), sprite->children.end());
    }
}

void Sprite::compose() {
    world_visible = visible;
    world_x = x;
    world_y = y;
    world_z = z;
    world_zoom_x = zoom_x;
    world_zoom_y = zoom_y;
    world_opacity = static_cast<float>(opacity);
    world_color = color->record();
    world_tone = tone->record();
    if (!tree_parent) return;

    const Sprite& above = *tree_parent;
    world_visible &= above.world_visible;
    world_x += above.world_x;
    world_y += above.world_y;
    world_z += above.world_z;
    world_zoom_x *= above.world_zoom_x;
    world_zoom_y *= above.world_zoom_y;
    world_opacity = world_opacity * above.world_opacity / 255;
    world_color = compose_color(above.world_color, world_color);
    world_tone = compose_tone(above.world_tone, world_tone);
}

}  // namespace lvx
