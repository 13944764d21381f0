#pragma once

namespace lvx {

// Where a model stands in its frame. At zoom 1 the frame's width is 2 model units, and y points up.
struct ModelPlacement {
    struct Point {
        float x, y;
    };

    // The projection, to a space in which the frame spans -1 to 1 both ways.
    Point scale(float width, float height) const { return {model_zoom_x, width / height * model_zoom_y}; }
    Point translation(float width, float height) const {
        return {2.0f * offset_x / width, -2.0f * offset_y / height};
    }

    // The way back, from a pixel of the frame.
    Point to_model(double pixel_x, double pixel_y, float width, float height) const {
        const float scale_y = width * model_zoom_y / height;
        return {static_cast<float>(((pixel_x - offset_x) * 2 / width - 1) / model_zoom_x),
                static_cast<float>(-((pixel_y - offset_y) * 2 / height - 1) / scale_y)};
    }

    // In pixels, to the right and down.
    int offset_x = 0;
    int offset_y = 0;
    float model_zoom_x = 1;
    float model_zoom_y = 1;
};

}  // namespace lvx
