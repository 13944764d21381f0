// Changes to a whole picture, made in place.
#pragma once

#include "bitmap/pixels.h"

namespace lvx {

// Turns every colour around the HSL circle. Channels are truncated, so even a whole turn can lower one by 1.
void hue_change(const Pixels& picture, int degrees);

// Averages each inner pixel with its four neighbours, weighted by alpha. The border stays as it is.
void blur(const Pixels& picture);

// Averages each pixel with samples along an arc around the centre; the angle counts within 0..360 and the
// division within 2..100. Samples see the pixels done before them. A pixel without a sample stays as it is.
void radial_blur(const Pixels& picture, int degrees, int division);

}  // namespace lvx
