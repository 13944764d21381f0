#pragma once

#include <limits>
#include <string>
#include <vector>

#include "CubismFramework.hpp"

namespace Live2D::Cubism::Framework {

class CubismModel;
class JsonNode;

// How far one playing of a motion has come. The motion itself keeps no such state, so it may play twice at
// once.
struct Playback {
    // From 0 to 1, for fades of these lengths.
    float weight(float fade_in, float fade_out) const;

    float time;
    float end;
};

// What motions and expressions share.
class ACubismMotion : public Allocated {
public:
    using FinishedMotionCallback = void (*)(ACubismMotion* motion);

    struct Event {
        float time;
        std::string text;
    };

    // The one way to be rid of a motion, which must not be played afterwards.
    static void Delete(ACubismMotion* motion) { delete motion; }

    void SetFadeInTime(float seconds) { fade_in = seconds; }
    void SetFadeOutTime(float seconds) { fade_out = seconds; }
    void SetFinishedMotionHandler(FinishedMotionCallback handler) { on_finished = handler; }

protected:
    friend class CubismMotionQueueManager;

    // Takes the fade times from `node`; one that is not given is a second.
    explicit ACubismMotion(const JsonNode& node);
    virtual ~ACubismMotion() = default;

    virtual void apply(CubismModel& model, const Playback& playback) const = 0;

    float fade_in, fade_out;
    float duration = std::numeric_limits<float>::infinity();
    std::vector<Event> events;
    FinishedMotionCallback on_finished = nullptr;
};

}  // namespace Live2D::Cubism::Framework
