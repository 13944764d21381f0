#pragma once

#include "render/sprite.h"

namespace lvx {

// A bitmap repeated over a fixed area. It is one quad whatever it shows: the sampler does the repeating.
class Plane : public Sprite {
public:
    void reset() override;
    void prepare_frame() override;

    float tex_scale_x() const override { return across.scale; }
    float tex_scale_y() const override { return down.scale; }
    float tex_offset_x() const override { return across.offset; }
    float tex_offset_y() const override { return down.offset; }

    // These place the tiles. The sprite's fields of the same names fit the quad to the area.
    int ox = 0;  // in screen pixels, whatever the zoom
    int oy = 0;
    float zoom_x = 1;
    float zoom_y = 1;

private:
    // From the quad's texture coordinate to the bitmap's, along one axis.
    struct Tiling {
        static Tiling of(double area_size, double tile_size, int origin);
        bool finite() const;

        float scale = 1;
        float offset = 0;
    };

    Area area;  // the screen as it was when the plane was made
    Tiling across;
    Tiling down;
};

}  // namespace lvx
