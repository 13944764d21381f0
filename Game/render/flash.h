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

// The flash of a sprite or a viewport. Its colour falls evenly to nothing; one that has no colour to begin
// with hides its owner instead. A flash of no frames is never stepped, so its colour stays.
struct Flash {
    void start(Color color, int frames) {
        flash_frames = frames;
        flash_color = ColorF::of(color);
        hide_flash_progress = 0;
        hide_flash_step = frames > 0 ? 1.0f / frames : 0;
        flash_step = {flash_color.red * hide_flash_step, flash_color.green * hide_flash_step,
                      flash_color.blue * hide_flash_step, flash_color.alpha * hide_flash_step};
    }

    void step() {
        if (flash_frames <= 0) return;
        --flash_frames;
        hide_flash_progress += hide_flash_step;
        flash_color = {flash_color.red - flash_step.red, flash_color.green - flash_step.green,
                       flash_color.blue - flash_step.blue, flash_color.alpha - flash_step.alpha};
    }

    bool hides() const { return flash_frames > 0 && flash_color == ColorF{}; }
    bool colors() const { return flash_frames > 0 && flash_color != ColorF{}; }

    int flash_frames = 0;
    ColorF flash_color;
    ColorF flash_step;
    float hide_flash_progress = 0;  // 0 to 1: a hidden viewport fades back in by this
    float hide_flash_step = 0;
};

}  // namespace lvx
