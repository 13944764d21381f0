#pragma once

#include <memory>
#include <vector>

#include "bitmap/bitmap.h"
#include "bitmap/components.h"
#include "host/runtime/rect_data.h"
#include "render/draw_order.h"
#include "render/effect_params.h"
#include "render/flash.h"
#include "render/movie.h"

namespace lvx {

class Batch;
class Viewport;

// Everything about a sprite that `Sprite::reset` puts back.
struct SpriteSettings {
    std::uint64_t serial = creation_counter++;
    bool disposed = false;
    bool visible = true;
    bool mirror = false;
    bool skip_default_quad = false;  // only `Sprite::draw` draws

    // Position and depth are relative to the parent's.
    int x = 0;
    int y = 0;
    double z = 0;
    int ox = 0;
    int oy = 0;
    float zoom_x = 1;
    float zoom_y = 1;
    float angle = 0;
    float shear_x = 0;
    float shear_y = 0;

    int opacity = 255;
    int blend_type = 0;
    int bush_depth = 0;
    int bush_opacity = 128;
    int wave_amp = 0;
    int wave_length = 360;
    int wave_speed = 0;
    int wave_phase = 0;
    float wave_angle = 0;
    D3DTEXTUREADDRESS addressing = D3DTADDRESS_BORDER;
    Flash flash;
    EffectParams effect;

    // Shared with script objects. Only `bitmap` is ever null.
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<RectData> src_rect = std::make_shared<RectData>();
    std::shared_ptr<ColorValue> color = std::make_shared<ColorValue>();
    std::shared_ptr<ToneValue> tone = std::make_shared<ToneValue>();

    std::unique_ptr<Movie> video;

    // Composed down the tree before each frame.
    bool world_visible = true;
    int world_x = 0;
    int world_y = 0;
    double world_z = 0;
    float world_zoom_x = 1;
    float world_zoom_y = 1;
    float world_opacity = 255;
    Color world_color;
    Tone world_tone;
};

// The base of everything that the renderer draws one by one. A new sprite is in no viewport and so drawn
// nowhere. Its links to viewport, parent and children are undone from whichever end goes first.
class Sprite : public SpriteSettings {
public:
    Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    virtual ~Sprite();

    // Starts afresh, in a viewport or, for null, on the screen.
    void init(Viewport* viewport);

    // Overrides call these.
    virtual void reset();
    virtual void dispose();

    void set_viewport(Viewport* viewport);

    // Also makes the source rectangle the whole bitmap.
    void set_bitmap(std::shared_ptr<Bitmap> shown);

    // The size of the source rectangle; of the bitmap, when that rectangle has none.
    int width() const { return shows_no_rect() ? bitmap->width : src_rect->width; }
    int height() const { return shows_no_rect() ? bitmap->height : src_rect->height; }

    // One step of the flash, the wave and the movie.
    void update();

    Sprite* parent() const { return tree_parent; }
    bool descends_from(const Sprite& ancestor) const;  // true for the sprite itself
    void add_child(Sprite& child);                     // which must be a root, and no ancestor
    bool remove_child(Sprite& child);                  // false when it is no child of this one

    // Composes the world values of a root and of everything under it.
    void update_effective();

    DrawKey draw_key() const { return {world_z, y, serial}; }

    // Before world values are composed: a subclass derives its drawing fields here.
    virtual void prepare_frame() {}

    // A sprite that does not draw itself is drawn only when it has a texture.
    virtual bool draws_itself() const { return false; }
    // Whether its drawing may test and write depth: a mesh's does, and so may a script's own pass.
    virtual bool uses_depth() const { return !effect.name.empty(); }
    virtual IDirect3DTexture9* texture() { return bitmap ? bitmap->texture() : nullptr; }

    // After the default quad, with the sprite's pass, parameters and transform in place.
    virtual void draw(Batch&) {}

    // The texture coordinate uv becomes uv * scale - offset.
    virtual float tex_scale_x() const { return 1; }
    virtual float tex_scale_y() const { return 1; }
    virtual float tex_offset_x() const { return 0; }
    virtual float tex_offset_y() const { return 0; }

private:
    friend class Viewport;

    bool shows_no_rect() const { return bitmap && src_rect->width <= 0 && src_rect->height <= 0; }
    void compose();
    void unlink();

    Viewport* viewport = nullptr;  // whose list it is in, at `slot`
    std::size_t slot = 0;
    Sprite* tree_parent = nullptr;
    std::vector<Sprite*> children;
};

}  // namespace lvx
