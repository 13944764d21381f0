// Plays animations on numbered tracks, each laid over the ones below it.
#pragma once

#include "spine/skeleton.h"

namespace spine {

class AnimationState;

enum EventType {
    EventType_Start,
    EventType_Interrupt,
    EventType_End,
    EventType_Complete,
    EventType_Dispose,
    EventType_Event
};

// One playing of one animation.
struct TrackEntry {
    int getTrackIndex() { return track; }
    void setAlpha(float value) { alpha = value; }

    int track = 0;
    Animation* animation = nullptr;
    bool loop = false;
    float mix_duration = 0;
    float alpha = 1;
    double starts_at = 0;                // while queued: in the time of the entry before it
    double time = 0;                     // in double precision, for a loop may run for days
    std::optional<double> applied_at{};  // the time of the last `apply`
    std::vector<Blend> blends{};         // one for each timeline
};

// Called in the midst of the state's work, so it must not call back into the state.
using AnimationStateListener = void (*)(AnimationState* state, EventType type, TrackEntry* entry,
                                        Event* event);

struct AnimationStateData {
    explicit AnimationStateData(SkeletonData* skeleton_data) : skeleton_data(*skeleton_data) {}

    void setDefaultMix(float seconds) { default_mix = seconds; }

    SkeletonData& skeleton_data;
    float default_mix = 0;
};

class AnimationState {
public:
    // The data must outlive it.
    explicit AnimationState(AnimationStateData* data) : data(*data) {}

    void setListener(AnimationStateListener called) { listener = called; }

    // What plays on each track; null where nothing does.
    Vector<TrackEntry*>& getTracks();

    // These two drop the track's queue and cross-fade from what plays. The animation must exist.
    void setAnimation(std::size_t track, const String& name, bool loop);
    void setEmptyAnimation(std::size_t track, float mix_duration);

    // A positive delay counts from the start of the entry before; any other from its end.
    void addEmptyAnimation(std::size_t track, float mix_duration, float delay);

    void update(float seconds);
    void apply(Skeleton& skeleton);

private:
    struct Track {
        std::deque<TrackEntry> playing;  // the last is the current one; those before it are fading out
        std::deque<TrackEntry> queued;
    };

    Track& track_at(std::size_t index);
    void replace(TrackEntry entry);
    void start(Track& track, TrackEntry entry);
    void retire_finished(Track& track);
    void weigh(Track& track);
    void report_progress(TrackEntry& entry, bool with_events);
    void report_end(TrackEntry& entry);
    void report(EventType type, TrackEntry& entry, Event* event = nullptr);

    template <class Visit>
    void each_timeline(Visit visit);

    AnimationStateData& data;
    AnimationStateListener listener = nullptr;
    Animation empty_animation;
    std::deque<Track> tracks;
    Vector<TrackEntry*> current_entries;
    std::vector<float> claimed;  // scratch for `weigh`, by property
};

}  // namespace spine
