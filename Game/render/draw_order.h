// What is drawn later covers what was drawn earlier. Nothing here allocates.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

namespace lvx {

// Gives sprites and viewports their serials.
inline std::uint64_t creation_counter = 0;

// Ascending by z, then by y, then by age.
struct DrawKey {
    auto operator<=>(const DrawKey&) const = default;

    double z;
    int y;
    std::uint64_t serial;
};

// False when they were in order already, as they are on most frames.
template <class Sprite>
bool sort_sprites_by_draw_order(std::vector<Sprite*>& sprites) {
    if (std::ranges::is_sorted(sprites, {}, &Sprite::draw_key)) return false;
    std::ranges::sort(sprites, {}, &Sprite::draw_key);
    return true;
}

// Age does not count here: viewports that tie stay in the order they last had.
template <class Viewport>
void sort_viewports_by_draw_order(std::vector<Viewport*>& viewports) {
    const auto key = [](const Viewport* viewport) {
        return std::pair(viewport->draw_key().z, viewport->draw_key().y);
    };
    for (auto next = viewports.begin(); next != viewports.end(); ++next) {
        std::rotate(std::ranges::upper_bound(viewports.begin(), next, key(*next), {}, key), next, next + 1);
    }
}

// Visits the screen's sorted sprites and the sorted viewports, interleaved.
template <class Sprite, class Viewport, class VisitSprite, class VisitViewport>
void merge_by_draw_order(const std::vector<Sprite*>& sprites, const std::vector<Viewport*>& viewports,
                         VisitSprite visit_sprite, VisitViewport visit_viewport) {
    auto viewport = viewports.begin();
    for (Sprite* sprite : sprites) {
        for (; viewport != viewports.end() && (*viewport)->draw_key() < sprite->draw_key(); ++viewport) {
            visit_viewport(**viewport);
        }
        visit_sprite(*sprite);
    }
    for (; viewport != viewports.end(); ++viewport) visit_viewport(**viewport);
}

}  // namespace lvx
