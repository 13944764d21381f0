#pragma once

namespace Live2D::Cubism::Framework {

// Scales, then moves: no operation of the layer needs more of a matrix. `Scale` and `Translate...` each
// replace their own entries and leave the others.
class CubismMatrix44 {
public:
    struct Axis {
        float apply(float position) const { return position * scale + offset; }
        float invert(float position) const { return (position - offset) / scale; }

        float scale = 1;
        float offset = 0;
    };

    void Scale(float x, float y) {
        x_axis.scale = x;
        y_axis.scale = y;
    }
    void TranslateX(float x) { x_axis.offset = x; }
    void TranslateY(float y) { y_axis.offset = y; }

    // From now on a point goes through `first` before it goes through this.
    void MultiplyByMatrix(CubismMatrix44* first) {
        x_axis = {x_axis.scale * first->x_axis.scale, x_axis.apply(first->x_axis.offset)};
        y_axis = {y_axis.scale * first->y_axis.scale, y_axis.apply(first->y_axis.offset)};
    }

    Axis x_axis, y_axis;
};

}  // namespace Live2D::Cubism::Framework
