#pragma once

#include <algorithm>

#include "Motion/CubismMotionQueueManager.hpp"

namespace Live2D::Cubism::Framework {

// A queue whose motions have priorities; 0 stands for none.
class CubismMotionManager : public CubismMotionQueueManager {
public:
    // Refuses unless the priority is above that of the playing motion and of an earlier reservation.
    bool ReserveMotion(int priority) {
        if (priority <= std::max(reserved, IsFinished() ? 0 : playing)) return false;
        reserved = priority;
        return true;
    }

    void SetReservePriority(int priority) { reserved = priority; }

    // Always starts the motion, and uses up a reservation of its priority.
    CubismMotionQueueEntryHandle StartMotionPriority(ACubismMotion* motion, bool auto_delete, int priority) {
        if (reserved == priority) reserved = 0;
        playing = priority;
        return start(motion, auto_delete);
    }

    bool UpdateMotion(CubismModel* model, float seconds) { return advance(*model, seconds); }

private:
    int playing = 0;
    int reserved = 0;
};

}  // namespace Live2D::Cubism::Framework
