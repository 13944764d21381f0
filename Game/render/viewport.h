#pragma once

#include <map>
#include <memory>
#include <vector>

#include "bitmap/components.h"
#include "render/draw_order.h"
#include "render/effect_params.h"
#include "render/flash.h"
#include "render/picture_slots.h"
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

// A rectangle of the screen whose sprites are drawn into a target, and then onto the screen as one picture.
// It lists its sprites but owns none of them.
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
    bool needs_target() const { return !sprites.empty() || has_own_pass(); }

    // Its pass reads the whole of its target, which is then a target of its own; other viewports draw into
    // `shared_targets`.
    bool has_own_pass() const { return !effect.name.empty(); }

    // Whether a sprite of it may test and write depth.
    bool uses_depth();

    // Its own target: made when it is first needed, and again after a device reset, and kept while the
    // viewport has a pass of its own, or until a shortage. False when there is no room for it; the viewport
    // then draws nothing, and a later frame tries again.
    bool make_target();

    RenderTarget target;

    // The slot of `shared_targets` whose target holds its picture in this frame, or `no_slot`; the part of
    // the screen that the picture covers, and where in the target it is.
    static constexpr std::size_t no_slot = -1;
    std::size_t picture_slot = no_slot;
    Area picture_area;
    Area picture_spot;

private:
    friend class Sprite;

    void add(Sprite& sprite);
    void remove(Sprite& sprite);

    std::vector<Sprite*> sprites;
};

// The viewports' targets, which leave the process as much room again for the rest: a viewport without room
// for its picture draws nothing, while a bitmap without room raises, so the bitmaps keep their room when a
// game makes thousands of viewports.
inline MemoryBudget viewport_memory;

// Screen-sized targets, each shared by the pictures of a slot of `slots`: viewports without a pass of their
// own draw into them, each only within its area. Kept from frame to frame, and given back under a shortage
// when the last frame did not use them.
class SharedTargets {
public:
    // Made when it is first needed; null when there is no room for it.
    RenderTarget* make(std::size_t slot);
    // Null when it has none now.
    const RenderTarget* find(std::size_t slot) const;

    void release();
    bool give_back_unused();

    PictureSlots slots;

private:
    std::vector<RenderTarget> targets;
};

// Lets go of the targets that no viewport drew its picture into in the last frame, as under a shortage.
// Whether there was one.
bool give_back_unused_targets();

// Both are never destroyed, since sprites and viewports may outlive static destruction.

// The viewports that are drawn.
inline std::vector<Viewport*>& viewport_list = *new std::vector<Viewport*>;

inline SharedTargets& shared_targets = *new SharedTargets;

// Holds the sprites that have no viewport, which are drawn straight onto the screen. It is in no list.
inline Viewport& screen_viewport = *new Viewport;

}  // namespace lvx
