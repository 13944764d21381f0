#include "pose_math.h"
#include "spine/skeleton.h"

namespace spine {

PathConstraint::PathConstraint(const PathConstraintData& data, Skeleton& skeleton)
    : data(data), target(&skeleton.slots[data.target]) {
    for (const std::size_t bone : data.bones) bones.push_back(&skeleton.bones[bone]);
    setToSetupPose();
}

void PathConstraint::setToSetupPose() {
    position = data.position;
    spacing = data.spacing;
    rotate_mix = data.rotate_mix;
    translate_mix = data.translate_mix;
}

void PathConstraint::update() {}

}  // namespace spine
