/*
 * Keeps a viewport's sprite list and the targets that pictures are drawn into. A sprite's `slot`
 * is its index in the list; adding, removing and sorting keep the two in step, so that removal
 * needs no search. Targets are made on first use, and can be let go at a shortage, because the
 * next request makes them again.
 */
#include "render/viewport.h"

#include "host/runtime/game_window.h"
#include "render/sprite.h"

namespace lvx {

// Works on a viewport already in use too: it gets a new serial and moves to the end of the list,
// still listed once. Its sprites stay attached, as they are no part of the settings.
void Viewport::init(std::shared_ptr<RectData> shared_rect) {
    static_cast<ViewportSettings&>(*this) = {};
    // After the reset, which puts a fresh rectangle here.
    rect = std::move(shared_rect);
    target = {};
    std::erase(viewport_list, this);
    viewport_list.push_back(this);
}

// The destructor calls this as well, so each step must bear being repeated.
void Viewport::dispose() {
    disposed = true;
    target = {};
    effect = {};
    detach_sprites();
    std::erase(viewport_list, this);
}

namespace {

// Transparent; empty, after saying so, when there is no room for it.
RenderTarget new_picture_target() {
    RenderTarget target = RenderTarget::create(0, RenderTarget::Room::ask, &viewport_memory);
    if (!target) report_shortage("Not enough memory for a viewport's picture: it is left out of the frame.");
    return target;
}

}  // namespace

bool Viewport::make_target() {
    if (!target) target = new_picture_target();
    return static_cast<bool>(target);
}

bool Viewport::uses_depth() {
    return std::ranges::any_of(sprites, [](const Sprite* sprite) { return sprite->uses_depth(); });
}

// True for a viewport without sprites.
bool Viewport::moves_exactly() {
    return std::ranges::all_of(sprites, [](const Sprite* sprite) { return sprite->moves_exactly(); });
}

RenderTarget* SharedTargets::make(std::size_t slot) {
    // This may move the targets: a pointer from an earlier call does not outlast one with a larger
    // slot.
    if (slot >= targets.size()) targets.resize(slot + 1);
    RenderTarget& target = targets[slot];
    if (!target) target = new_picture_target();
    return target ? &target : nullptr;
}

const RenderTarget* SharedTargets::find(std::size_t slot) const {
    return slot < targets.size() && targets[slot] ? &targets[slot] : nullptr;
}

void SharedTargets::release() {
    for (RenderTarget& target : targets) target = {};
}

bool SharedTargets::give_back_unused() {
    bool given = false;
    // With a count of 2 and four targets, those at 2 and 3 go. The vector keeps its length, and
    // `make` refills the gaps.
    for (std::size_t slot = slots.count(); slot < targets.size(); ++slot) {
        given = given || targets[slot];
        targets[slot] = {};
    }
    return given;
}

bool give_back_unused_targets() {
    bool given = shared_targets.give_back_unused();
    for (Viewport* viewport : viewport_list) {
        // Such a target is left over from a pass that has since been taken away.
        if (viewport->target && !viewport->has_own_pass()) {
            viewport->target = {};
            given = true;
        }
    }
    return given;
}

void Viewport::detach_sprites() {
    for (Sprite* sprite : sprites) sprite->viewport = nullptr;
    sprites.clear();
}

void Viewport::add(Sprite& sprite) {
    sprites.push_back(&sprite);
    sprite.viewport = this;
    sprite.slot = sprites.size() - 1;
}

// The last sprite fills the gap; the next sort puts it back in its place.
void Viewport::remove(Sprite& sprite) {
    // With the sprite at 1 of four, the one at 3 moves to 1. The last sprite is merely written
    // over itself before it goes.
    sprites[sprite.slot] = sprites.back();
    sprites[sprite.slot]->slot = sprite.slot;
    sprites.pop_back();
    sprite.viewport = nullptr;
}

void Viewport::prepare_sprites() {
    for (Sprite* sprite : sprites) sprite->prepare_frame();
}

void Viewport::compose_sprites() {
    for (Sprite* sprite : sprites) {
        // Children are skipped, as their values come with the tree of their root.
        if (!sprite->parent()) sprite->update_effective();
    }
}

const std::vector<Sprite*>& Viewport::sorted_sprites() {
    if (sort_sprites_by_draw_order(sprites)) {
        // `remove` relies on the slots, so a new order must be written back at once.
        for (std::size_t slot = 0; slot < sprites.size(); ++slot) sprites[slot]->slot = slot;
    }
    return sprites;
}

Area Viewport::visible_area() const { return Area::of(*rect).clipped(screen_width, screen_height); }

}  // namespace lvx
