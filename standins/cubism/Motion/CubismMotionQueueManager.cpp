#include "Motion/CubismMotionQueueManager.hpp"

#include <algorithm>
#include <utility>

namespace Live2D::Cubism::Framework {

const CubismMotionQueueEntryHandle InvalidMotionQueueEntryHandleValue = reinterpret_cast<void*>(-1);

CubismMotionQueueEntryHandle CubismMotionQueueManager::start(ACubismMotion* motion, bool auto_delete) {
    if (!motion) return InvalidMotionQueueEntryHandleValue;
    for (Entry& entry : entries) {
        entry.playback.end = std::min(entry.playback.end, entry.playback.time + entry.motion->fade_out);
    }
    entries.push_back(
        {motion, {auto_delete ? motion : nullptr, ACubismMotion::Delete}, {0, motion->duration}});
    return &entries.back();
}

bool CubismMotionQueueManager::advance(CubismModel& model, float seconds) {
    if (entries.empty()) return false;
    for (Entry& entry : entries) advance_entry(entry, model, seconds);
    entries.remove_if([](const Entry& entry) { return entry.playback.time >= entry.playback.end; });
    return true;
}

void CubismMotionQueueManager::advance_entry(Entry& entry, CubismModel& model, float seconds) {
    ACubismMotion& motion = *entry.motion;
    Playback& playback = entry.playback;

    // A motion's clock starts with its first frame: the time that passed before is not its own.
    const bool first_frame = !std::exchange(entry.begun, true);
    const float before = playback.time;
    if (!first_frame) playback.time += seconds;

    // A motion that reaches its own end shows its last values; one that was cut short just stops.
    const bool complete = playback.time >= motion.duration && playback.end == motion.duration;
    if (complete || playback.time < playback.end) motion.apply(model, playback);

    for (const auto& [time, text] : motion.events) {
        const bool due = (first_frame || time > before) && time <= std::min(playback.time, playback.end);
        if (due && on_event) on_event(text);
    }
    if (complete && motion.on_finished) motion.on_finished(&motion);
}

}  // namespace Live2D::Cubism::Framework
