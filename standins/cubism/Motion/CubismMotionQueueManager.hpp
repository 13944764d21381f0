#pragma once

#include <functional>
#include <list>
#include <memory>

#include "Motion/ACubismMotion.hpp"

namespace Live2D::Cubism::Framework {

using CubismMotionQueueEntryHandle = void*;

extern const CubismMotionQueueEntryHandle InvalidMotionQueueEntryHandleValue;

// The motions that are playing: the newest, and those that are fading out to make room for it.
class CubismMotionQueueManager : public Allocated {
public:
    bool IsFinished() const { return entries.empty(); }
    void StopAllMotions() { entries.clear(); }

    std::function<void(const std::string& text)> on_event;

protected:
    // With `auto_delete` the queue owns the motion.
    CubismMotionQueueEntryHandle start(ACubismMotion* motion, bool auto_delete);

    // False when nothing was playing.
    bool advance(CubismModel& model, float seconds);

private:
    struct Entry {
        ACubismMotion* motion;
        std::unique_ptr<ACubismMotion, void (*)(ACubismMotion*)> owned;
        Playback playback;
        bool begun = false;
    };

    void advance_entry(Entry& entry, CubismModel& model, float seconds);

    std::list<Entry> entries;
};

}  // namespace Live2D::Cubism::Framework
