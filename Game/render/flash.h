#pragma once

#include "bitmap/color.h"

namespace lvx {

// A colour as shaders take it: 0 to 1 per component.
struct ColorF {
    static constexpr ColorF of(Color color) {
        return {color.red / 255.0f, color.green / 255.0f, color.blue / 255.0f, color.alpha / 255.0f};
    }

    bool operator==(const ColorF&) const = default;

    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
};

// The flash of a sprite or a viewport. It keeps its colour while its strength, the alpha, falls evenly to
// nothing; one that has no colour to begin with hides its owner instead. A flash of no frames is never
// stepped, so its colour stays.
struct Flash {
    void start(Color color, int frames) {
        flash_frames = flash_duration = frames;
        flash_color = ColorF::of(color);
        strength = flash_color.alpha;
        hide_flash_progress = 0;
        hide_flash_step = frames > 0 ? 1.0f / frames : 0;
    }

    void step() {
        if (flash_frames <= 0) return;
        --flash_frames;
        hide_flash_progress += hide_flash_step;
        // From the start each time, so that the last step ends at nothing.
        if (flash_color != ColorF{}) flash_color.alpha = strength * flash_frames / flash_duration;
    }

    bool hides() const { return flash_frames > 0 && flash_color == ColorF{}; }
    bool colors() const { return flash_frames > 0 && flash_color != ColorF{}; }

    int flash_frames = 0;
    int flash_duration = 0;
    ColorF flash_color;
    float strength = 0;             // the alpha that the flash began with
    float hide_flash_progress = 0;  // 0 to 1: a hidden viewport fades back in by this
    float hide_flash_step = 0;
};

}  // namespace lvx
