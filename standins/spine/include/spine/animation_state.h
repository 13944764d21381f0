// Plays animations on numbered tracks, each laid over the ones below it.
#pragma once

#include <cfloat>
#include <map>
#include <unordered_set>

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

// One playing of one animation. Its times are seconds, kept in single precision as the files are.
class TrackEntry {
public:
    int getTrackIndex() { return track_index; }
    Animation* getAnimation() { return animation; }
    TrackEntry* getNext() { return next; }
    TrackEntry* getMixingFrom() { return mixing_from; }
    TrackEntry* getMixingTo() { return mixing_to; }
    bool getLoop() { return loop; }
    float getTrackTime() { return track_time; }
    float getDelay() { return delay; }
    float getAlpha() { return alpha; }
    void setAlpha(float value) { alpha = value; }
    float getMixTime() { return mix_time; }
    float getMixDuration() { return mix_duration; }
    void setMixDuration(float seconds) { mix_duration = seconds; }

    // Where the animation stands: the track time wrapped into the animation, or held at its end.
    float getAnimationTime() const;

    int track_index = 0;
    Animation* animation = nullptr;
    TrackEntry* next = nullptr;         // queued behind it
    TrackEntry* mixing_from = nullptr;  // what it fades in over
    TrackEntry* mixing_to = nullptr;    // what fades in over it
    bool loop = false;
    bool hold_previous = false;

    // While it mixes out, events, attachments and draw order count only below these shares of the mix.
    float event_threshold = 0;
    float attachment_threshold = 0;
    float draw_order_threshold = 0;

    float animation_start = 0;
    float animation_end = 0;
    float animation_last = -1;  // the animation time of the last apply; -1 before the first
    float next_animation_last = -1;
    float delay = 0;  // before it starts, counted down in track time
    float track_time = 0;
    float track_last = -1;
    float next_track_last = -1;  // -1 until it has been applied
    float track_end = FLT_MAX;   // where it ends, unless something follows it
    float time_scale = 1;
    float alpha = 1;
    float mix_time = 0;
    float mix_duration = 0;
    float interrupt_alpha = 1;  // what was left of the entry it interrupted while that was mixing in
    float total_alpha = 0;      // of its last pose while mixing out; 0 once nothing of it shows
    MixBlend mix_blend = MixBlend_Replace;

    // One for each timeline: how it is mixed, and for rotations, the turn so far and its last step.
    std::vector<int> timeline_mode;
    std::vector<TrackEntry*> timeline_hold_mix;
    std::vector<float> timelines_rotation;
};

// Called in the midst of the state's work. Calls back into the state are queued behind the others.
using AnimationStateListener = void (*)(AnimationState* state, EventType type, TrackEntry* entry,
                                        Event* event);

class AnimationStateData {
public:
    explicit AnimationStateData(SkeletonData* skeleton_data) : skeleton_data(*skeleton_data) {}

    SkeletonData* getSkeletonData() { return &skeleton_data; }
    float getDefaultMix() { return default_mix; }
    void setDefaultMix(float seconds) { default_mix = seconds; }

    // Unknown names are ignored.
    void setMix(const String& from, const String& to, float seconds);
    void setMix(Animation* from, Animation* to, float seconds) { mixes[{from, to}] = seconds; }

    // The mix set for the pair, else the default.
    float getMix(Animation* from, Animation* to);

    SkeletonData& skeleton_data;
    float default_mix = 0;

private:
    std::map<std::pair<const Animation*, const Animation*>, float> mixes;
};

class AnimationState {
public:
    // The data must outlive it.
    explicit AnimationState(AnimationStateData* data) : data(*data) {}
    AnimationState(const AnimationState&) = delete;
    ~AnimationState();

    AnimationStateData* getData() { return &data; }
    void setListener(AnimationStateListener called) { listener = called; }
    float getTimeScale() { return time_scale; }
    void setTimeScale(float scale) { time_scale = scale; }

    // What plays on each track; null where nothing does.
    Vector<TrackEntry*>& getTracks() { return tracks; }
    TrackEntry* getCurrent(std::size_t track);

    // These drop the track's queue and mix from what plays. They answer null for an unknown name.
    TrackEntry* setAnimation(std::size_t track, const String& name, bool loop);
    TrackEntry* setAnimation(std::size_t track, Animation* animation, bool loop);
    TrackEntry* setEmptyAnimation(std::size_t track, float mix_duration);
    void setEmptyAnimations(float mix_duration);

    // Queue behind the last entry of the track. A delay above 0 counts from the start of that entry; any
    // other is added to where that entry ends, less the mix between the two.
    TrackEntry* addAnimation(std::size_t track, const String& name, bool loop, float delay);
    TrackEntry* addAnimation(std::size_t track, Animation* animation, bool loop, float delay);
    TrackEntry* addEmptyAnimation(std::size_t track, float mix_duration, float delay);

    // Ends the track at once, with no mix.
    void clearTrack(std::size_t track);
    void clearTracks();

    void update(float seconds);

    // Answers whether any track was applied.
    bool apply(Skeleton& skeleton);

private:
    struct Queued {
        EventType type;
        TrackEntry* entry;
        Event* event;
    };

    TrackEntry* expand_to_index(std::size_t track);
    TrackEntry* new_entry(std::size_t track, Animation* animation, bool loop, TrackEntry* last);
    void set_current(std::size_t track, TrackEntry* current, bool interrupt);
    void dispose_next(TrackEntry* entry);
    bool update_mixing_from(TrackEntry* to, float seconds);
    float apply_mixing_from(TrackEntry* to, Skeleton& skeleton, MixBlend blend);
    void queue_events(TrackEntry* entry, float animation_time);
    void animations_changed();
    void compute_hold(TrackEntry* entry);

    void queue(EventType type, TrackEntry* entry, Event* event = nullptr);
    void drain();
    void release(TrackEntry* entry);

    AnimationStateData& data;
    AnimationStateListener listener = nullptr;
    float time_scale = 1;
    Vector<TrackEntry*> tracks;
    std::vector<std::unique_ptr<TrackEntry>> entries;  // every entry not yet disposed
    std::vector<Queued> queued;
    bool draining = false;
    bool modes_stale = false;
    Vector<Event*> events;                 // scratch for `apply`
    std::unordered_set<int> property_ids;  // scratch for `animations_changed`
    // A slot's attachment state at or below it is of an earlier apply; it rises by two with every apply.
    std::int64_t unkeyed_state = 0;
};

}  // namespace spine
