// Turns bones toward a point of the skeleton. Each changes `constrained` and leaves updating to the caller.
#pragma once

#include "spine/skeleton.h"

namespace spine {

// Points the bone's x axis at the target.
void aim_bone(Bone& bone, Point target, const IkSettings& settings, bool uniform);

// Brings the tip of `lower`, a child of `upper`, as near to the target as it goes.
void bend_limb(Bone& upper, Bone& lower, Point target, const IkSettings& settings);

}  // namespace spine
