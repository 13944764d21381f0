// Fills store their colours as they are, without blending, in the part of the area that is inside the
// picture.
#pragma once

#include "bitmap/pixels.h"

namespace lvx {

void fill(const Pixels& target, const Area& area, Color color);

// Runs from `first` at the area's left or top edge to one step short of `second` at the opposite one.
void gradient_fill(const Pixels& target, const Area& area, Color first, Color second, bool vertical);

// The colour that lies `step` of `steps` along the way from `first` to `second`; `steps` is above 0.
Color color_between(Color first, Color second, std::int64_t step, std::int64_t steps);

}  // namespace lvx
