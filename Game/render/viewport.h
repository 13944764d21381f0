#pragma once

#include <map>
#include <memory>
#include <vector>

#include "bitmap/components.h"
#include "render/draw_order.h"
#include "render/effect_params.h"
#include "render/flash.h"
#include "render/render_target.h"

namespace lvx {

class Sprite;

// Everything about a viewport that `Viewport::init` puts back.
struct ViewportSettings {
    std::uint64_t serial = creation_counter++;
    bool disposed = false;
    bool visible = true;
    double z = 0;
    int ox = 0;
    int oy = 0;
    Flash flash;
    EffectParams effect;

    // From a z to a blend type: the sprites at that z all take it, whatever their own type or pass.
    std::map<int, int> fast_layers;

    // Shared with script objects; never null.
    std::shared_ptr<RectData> rect = std::make_shared<RectData>();
    std::shared_ptr<ColorValue> color = std::make_shared<ColorValue>();
    std::shared_ptr<ToneValue> tone = std::make_shared<ToneValue>();
};

// A rectangle of the screen whose sprites are drawn into a target of its own, and then onto the screen as one
// picture. It lists its sprites but owns none of them.
class Viewport : public ViewportSettings {
public:
    Viewport() = default;
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;
    ~Viewport() { dispose(); }

    // Starts afresh, with a target, in `viewport_list`.
    void init(std::shared_ptr<RectData> shared_rect);

    // Its sprites are drawn nowhere until they are attached again.
    void dispose();
    void detach_sprites();

    // `Sprite::prepare_frame` for all of its sprites; then the world values of the trees that they head.
    void prepare_sprites();
    void compose_sprites();

    const std::vector<Sprite*>& sorted_sprites();

    // The part of the screen that it covers.
    Area visible_area() const;

    DrawKey draw_key() const { return {z, rect->y, serial}; }

    // Without sprites or a pass of its own, the picture is transparent, and only the colour is drawn.
    bool needs_target() const { return !sprites.empty() || !effect.name.empty(); }

    // Made when it is first needed, and again after a device reset. False when there is no room for it; the
    // viewport then draws nothing, and the next frame tries again.
    bool make_target();

    RenderTarget target;

private:
    friend class Sprite;

    void add(Sprite& sprite);
    void remove(Sprite& sprite);

    std::vector<Sprite*> sprites;
};

// Both are never destroyed, since sprites and viewports may outlive static destruction.

// The viewports that are drawn.
inline std::vector<Viewport*>& viewport_list = *new std::vector<Viewport*>;

// Holds the sprites that have no viewport, which are drawn straight onto the screen. It is in no list.
inline Viewport& screen_viewport = *new Viewport;

}  // namespace lvx
