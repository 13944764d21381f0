/*
 * Scales and moves a model's canvas by optional layout entries. The constructor sets a uniform
 * starting scale; SetupFromLayout replaces the scale and then the offsets for the keys it finds,
 * and leaves the rest as they were.
 */
#include "Math/CubismModelMatrix.hpp"

#include <cctype>
#include <optional>
#include <string_view>

namespace Live2D::Cubism::Framework {
namespace {

// Files spell a key as "CenterX" or as "center_x".
std::optional<float> look_up(const csmMap<csmString, csmFloat32>& layout, std::string_view plain_key) {
    for (const auto& [key, value] : layout.all()) {
        std::string plain;
        for (const unsigned char letter : std::string_view(key.GetRawString())) {
            if (letter != '_') plain += static_cast<char>(std::tolower(letter));
        }
        if (plain == plain_key) return value;
    }
    return std::nullopt;
}

}  // namespace

CubismModelMatrix::CubismModelMatrix(float canvas_width, float canvas_height)
    : width(canvas_width), height(canvas_height) {
    Scale(2 / height, 2 / height);
}

void CubismModelMatrix::SetupFromLayout(csmMap<csmString, csmFloat32>& layout) {
    // Sizes come before places, because place reads the scale. Both axes take the same factor, so
    // proportions hold and a height overrides a width.
    if (const auto wanted = look_up(layout, "width")) Scale(*wanted / width, *wanted / width);
    if (const auto wanted = look_up(layout, "height")) Scale(*wanted / height, *wanted / height);

    // Puts the point of the canvas that is `from` its centre at the key's value.
    const auto place = [&](std::string_view key, Axis& axis, float from) {
        // With a canvas 4 wide at scale 0.5, a left of -1 gives -1 - (-2 * 0.5) = 0. On one axis
        // the last key found wins.
        if (const auto wanted = look_up(layout, key)) axis.offset = *wanted - from * axis.scale;
    };
    place("x", x_axis, 0);
    place("centerx", x_axis, 0);
    place("left", x_axis, -width / 2);
    place("right", x_axis, width / 2);
    place("y", y_axis, 0);
    place("centery", y_axis, 0);
    place("bottom", y_axis, -height / 2);
    place("top", y_axis, height / 2);
}

}  // namespace Live2D::Cubism::Framework
