/*
 * Scales client-area points to game pixels, by the window's stretch or by the letterbox's offset
 * and scale.
 */
#include "input/mouse_mapping.h"

#include "host/runtime/arithmetic.h"
#include "render/letterbox.h"

namespace lvx {

Point map_stretched(Point client, Vector2 screen, Vector2 window) {
    return {truncate(client.x / (window.x / screen.x)), truncate(client.y / (window.y / screen.y))};
}

Point map_letterboxed(Point client, Vector2 screen, Vector2 display) {
    const Letterbox box(screen, display);
    const auto map = [&box](int position, float offset, float size) {
        // The clamp keeps points on the bars inside the screen: for a size of 640 the result stays
        // within 0 to 639.
        return truncate(std::max(std::min((position - truncate(offset)) / box.scale, size - 1), 0.0f));
    };
    return {map(client.x, box.offset.x, screen.x), map(client.y, box.offset.y, screen.y)};
}

}  // namespace lvx
