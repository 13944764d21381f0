#include "spine/animation_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "timelines.h"

namespace spine {
namespace {

// How a timeline of an entry goes into the pose, worked out whenever the entries change.
enum TimelineMode {
    subsequent,       // an entry below it keys the same property: laid over what that one made
    first,            // the first to key the property: laid over the setup pose
    hold_subsequent,  // the entry that mixes in keys it too, so it is kept whole until that one is in
    hold_first,
    hold_mix,  // held for the entry that mixes in, thinned out as a later one that does not key it comes in
};

Animation& empty_animation() {
    static Animation empty{.name = "<empty>", .duration = 0, .timelines = {}};
    return empty;
}

bool is(const Timeline& timeline, TimelineType type) { return timeline.type() == type; }

// A slot's attachment state, above the state's count of the apply: its attachment was keyed in this apply,
// or it is to go back to its setup attachment at the end of it.
constexpr std::int64_t to_setup = 1;
constexpr std::int64_t keyed_now = 2;

// Every attachment timeline shows what it keys, so that a deform timeline after it sees that attachment.
// Unless `keyed`, or another timeline keyed the slot in this apply, the setup attachment comes back at the
// end.
void apply_attachments(Timeline& timeline, Skeleton& skeleton, float time, MixBlend blend, bool keyed,
                       std::int64_t unkeyed) {
    const auto& attachments = static_cast<const AttachmentTimeline&>(timeline);
    Slot& slot = skeleton.slots[attachments.target];
    if (!slot.getBone().active) return;
    if (const String* const name = attachments.name_at(slot, time, blend)) {
        slot.setAttachment(skeleton.find_attachment(slot.index, *name));
        if (keyed) slot.attachment_state = unkeyed + keyed_now;
    }
    if (slot.attachment_state <= unkeyed) slot.attachment_state = unkeyed + to_setup;
}

}  // namespace

float TrackEntry::getAnimationTime() const {
    if (loop) {
        const float duration = animation_end - animation_start;
        if (duration == 0) return animation_start;
        return std::fmod(track_time, duration) + animation_start;
    }
    return std::min(track_time + animation_start, animation_end);
}

void AnimationStateData::setMix(const String& from, const String& to, float seconds) {
    Animation* const first = skeleton_data.findAnimation(from);
    Animation* const second = skeleton_data.findAnimation(to);
    if (first && second) setMix(first, second, seconds);
}

float AnimationStateData::getMix(Animation* from, Animation* to) {
    const auto found = mixes.find({from, to});
    return found == mixes.end() ? default_mix : found->second;
}

// Nothing is told of the entries that go with it.
AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::getCurrent(std::size_t track) {
    return track < tracks.size() ? tracks[track] : nullptr;
}

TrackEntry* AnimationState::setAnimation(std::size_t track, const String& name, bool loop) {
    Animation* const animation = data.skeleton_data.findAnimation(name);
    return animation ? setAnimation(track, animation, loop) : nullptr;
}

TrackEntry* AnimationState::setAnimation(std::size_t track, Animation* animation, bool loop) {
    bool interrupt = true;
    TrackEntry* current = expand_to_index(track);
    if (current) {
        if (current->next_track_last == -1) {
            // Never applied, so there is nothing of it to mix from.
            tracks[track] = current->mixing_from;
            queue(EventType_Interrupt, current);
            queue(EventType_End, current);
            dispose_next(current);
            current = current->mixing_from;
            interrupt = false;
        } else {
            dispose_next(current);
        }
    }
    TrackEntry* const entry = new_entry(track, animation, loop, current);
    set_current(track, entry, interrupt);
    drain();
    return entry;
}

TrackEntry* AnimationState::setEmptyAnimation(std::size_t track, float mix_duration) {
    TrackEntry* const entry = setAnimation(track, &empty_animation(), false);
    entry->mix_duration = mix_duration;
    entry->track_end = mix_duration;
    return entry;
}

void AnimationState::setEmptyAnimations(float mix_duration) {
    const bool was_draining = std::exchange(draining, true);
    for (std::size_t track = 0; track < tracks.size(); ++track) {
        if (tracks[track]) setEmptyAnimation(track, mix_duration);
    }
    draining = was_draining;
    drain();
}

TrackEntry* AnimationState::addAnimation(std::size_t track, const String& name, bool loop, float delay) {
    Animation* const animation = data.skeleton_data.findAnimation(name);
    return animation ? addAnimation(track, animation, loop, delay) : nullptr;
}

TrackEntry* AnimationState::addAnimation(std::size_t track, Animation* animation, bool loop, float delay) {
    TrackEntry* last = expand_to_index(track);
    while (last && last->next) last = last->next;
    TrackEntry* const entry = new_entry(track, animation, loop, last);
    if (!last) {
        set_current(track, entry, true);
        drain();
    } else {
        last->next = entry;
        if (delay <= 0) {
            const float duration = last->animation_end - last->animation_start;
            if (duration != 0) {
                if (last->loop) {
                    delay += duration * (1 + static_cast<int>(last->track_time / duration));
                } else {
                    delay += std::max(duration, last->track_time);
                }
                delay -= data.getMix(last->animation, animation);
            } else {
                delay = last->track_time;
            }
        }
    }
    entry->delay = delay;
    return entry;
}

// The mix is taken off the delay here, and again as the mix between the two entries: so an entry that
// plays once begins to mix out to nothing before its end.
TrackEntry* AnimationState::addEmptyAnimation(std::size_t track, float mix_duration, float delay) {
    if (delay <= 0) delay -= mix_duration;
    TrackEntry* const entry = addAnimation(track, &empty_animation(), false, delay);
    entry->mix_duration = mix_duration;
    entry->track_end = mix_duration;
    return entry;
}

void AnimationState::clearTrack(std::size_t track) {
    if (track >= tracks.size() || !tracks[track]) return;
    TrackEntry* const current = tracks[track];
    queue(EventType_End, current);
    dispose_next(current);
    for (TrackEntry* entry = current; entry->mixing_from;) {
        TrackEntry* const from = entry->mixing_from;
        queue(EventType_End, from);
        entry->mixing_from = nullptr;
        entry->mixing_to = nullptr;
        entry = from;
    }
    tracks[track] = nullptr;
    drain();
}

void AnimationState::clearTracks() {
    const bool was_draining = std::exchange(draining, true);
    for (std::size_t track = 0; track < tracks.size(); ++track) clearTrack(track);
    tracks.items.clear();
    draining = was_draining;
    drain();
}

TrackEntry* AnimationState::expand_to_index(std::size_t track) {
    if (track < tracks.size()) return tracks[track];
    tracks.items.resize(track + 1, nullptr);
    return nullptr;
}

TrackEntry* AnimationState::new_entry(std::size_t track, Animation* animation, bool loop, TrackEntry* last) {
    TrackEntry& entry = *entries.emplace_back(std::make_unique<TrackEntry>());
    entry.track_index = static_cast<int>(track);
    entry.animation = animation;
    entry.loop = loop;
    entry.animation_end = animation->duration;
    entry.mix_duration = last ? data.getMix(last->animation, animation) : 0;
    return &entry;
}

void AnimationState::set_current(std::size_t track, TrackEntry* current, bool interrupt) {
    TrackEntry* const from = expand_to_index(track);
    tracks[track] = current;
    if (from) {
        if (interrupt) queue(EventType_Interrupt, from);
        current->mixing_from = from;
        from->mixing_to = current;
        current->mix_time = 0;
        // What is left of an entry that was itself still mixing in.
        if (from->mixing_from && from->mix_duration > 0) {
            current->interrupt_alpha *= std::min(1.0f, from->mix_time / from->mix_duration);
        }
        from->timelines_rotation.clear();  // it may have been mixed in, and now mixes out
    }
    queue(EventType_Start, current);
}

void AnimationState::dispose_next(TrackEntry* entry) {
    for (TrackEntry* next = entry->next; next; next = next->next) queue(EventType_Dispose, next);
    entry->next = nullptr;
}

void AnimationState::update(float seconds) {
    seconds *= time_scale;
    for (std::size_t track = 0; track < tracks.size(); ++track) {
        TrackEntry* const current = tracks[track];
        if (!current) continue;
        current->animation_last = current->next_animation_last;
        current->track_last = current->next_track_last;

        float current_delta = seconds * current->time_scale;
        if (current->delay > 0) {
            current->delay -= current_delta;
            if (current->delay > 0) continue;
            current_delta = -current->delay;
            current->delay = 0;
        }

        if (TrackEntry* next = current->next) {
            // Once its delay has passed, the next entry takes over with the time left over.
            const float next_time = current->track_last - next->delay;
            if (next_time >= 0) {
                next->delay = 0;
                next->track_time += current->time_scale == 0
                                        ? 0
                                        : (next_time / current->time_scale + seconds) * next->time_scale;
                current->track_time += current_delta;
                set_current(track, next, true);
                for (; next->mixing_from; next = next->mixing_from) next->mix_time += seconds;
                continue;
            }
        } else if (current->track_last >= current->track_end && !current->mixing_from) {
            tracks[track] = nullptr;
            queue(EventType_End, current);
            dispose_next(current);
            continue;
        }

        if (current->mixing_from && update_mixing_from(current, seconds)) {
            // All that it mixed from has finished.
            TrackEntry* from = current->mixing_from;
            current->mixing_from = nullptr;
            if (from) from->mixing_to = nullptr;
            for (; from; from = from->mixing_from) queue(EventType_End, from);
        }
        current->track_time += current_delta;
    }
    drain();
}

// Answers whether `to` and everything it mixes from have finished mixing.
bool AnimationState::update_mixing_from(TrackEntry* to, float seconds) {
    TrackEntry* const from = to->mixing_from;
    if (!from) return true;

    const bool finished = update_mixing_from(from, seconds);
    from->animation_last = from->next_animation_last;
    from->track_last = from->next_track_last;

    // A mix time above 0 means that the entry mixed from has been applied at least once.
    if (to->mix_time > 0 && to->mix_time >= to->mix_duration) {
        // Done once nothing of it is left in the pose, or at once for a mix of a single frame.
        if (from->total_alpha == 0 || to->mix_duration == 0) {
            to->mixing_from = from->mixing_from;
            if (from->mixing_from) from->mixing_from->mixing_to = to;
            to->interrupt_alpha = from->interrupt_alpha;
            queue(EventType_End, from);
        }
        return finished;
    }

    from->track_time += seconds * from->time_scale;
    to->mix_time += seconds;
    return false;
}

bool AnimationState::apply(Skeleton& skeleton) {
    if (modes_stale) animations_changed();

    bool applied = false;
    for (std::size_t track = 0; track < tracks.size(); ++track) {
        TrackEntry* const current = tracks[track];
        if (!current || current->delay > 0) continue;
        applied = true;
        const MixBlend blend = track == 0 ? MixBlend_First : current->mix_blend;

        float mix = current->alpha;
        if (current->mixing_from) {
            mix *= apply_mixing_from(current, skeleton, blend);
        } else if (current->track_time >= current->track_end && !current->next) {
            mix = 0;
        }

        const float animation_last = current->animation_last;
        const float animation_time = current->getAnimationTime();
        std::vector<std::unique_ptr<Timeline>>& timelines = current->animation->timelines;
        if ((track == 0 && mix == 1) || blend == MixBlend_Add) {
            for (auto& timeline : timelines) {
                if (is(*timeline, TimelineType_Attachment)) {
                    apply_attachments(*timeline, skeleton, animation_time, blend, true, unkeyed_state);
                } else {
                    timeline->apply(skeleton, animation_last, animation_time, &events, mix, blend,
                                    MixDirection_In);
                }
            }
        } else {
            const bool first_frame = current->timelines_rotation.empty();
            if (first_frame) current->timelines_rotation.assign(timelines.size() * 2, 0);
            for (std::size_t i = 0; i < timelines.size(); ++i) {
                Timeline& timeline = *timelines[i];
                const MixBlend timeline_blend =
                    current->timeline_mode[i] == subsequent ? blend : MixBlend_Setup;
                if (is(timeline, TimelineType_Rotate)) {
                    static_cast<RotateTimeline&>(timeline).apply_mixed(
                        skeleton, animation_time, mix, timeline_blend, &current->timelines_rotation[i * 2],
                        first_frame);
                } else if (is(timeline, TimelineType_Attachment)) {
                    // By the track's blend, whatever the mode: what a track keys replaces what a lower one
                    // showed.
                    apply_attachments(timeline, skeleton, animation_time, blend, true, unkeyed_state);
                } else {
                    timeline.apply(skeleton, animation_last, animation_time, &events, mix, timeline_blend,
                                   MixDirection_In);
                }
            }
        }
        queue_events(current, animation_time);
        events.items.clear();
        current->next_animation_last = animation_time;
        current->next_track_last = current->track_time;
    }

    // What was shown only for the timelines after it, and that no track keyed.
    for (Slot& slot : skeleton.slots) {
        if (slot.attachment_state == unkeyed_state + to_setup) {
            slot.setAttachment(skeleton.find_attachment(slot.index, slot.data.attachment));
        }
    }
    unkeyed_state += 2;
    drain();
    return applied;
}

// Answers how far `to` has mixed in, from 0 to 1.
float AnimationState::apply_mixing_from(TrackEntry* to, Skeleton& skeleton, MixBlend blend) {
    TrackEntry* const from = to->mixing_from;
    if (from->mixing_from) apply_mixing_from(from, skeleton, blend);

    float mix = 1;
    if (to->mix_duration == 0) {
        // A mix of a single frame, which undoes what the entry mixed from did.
        if (blend == MixBlend_First) blend = MixBlend_Setup;
    } else {
        mix = std::min(1.0f, to->mix_time / to->mix_duration);
        if (blend != MixBlend_First) blend = from->mix_blend;
    }

    Vector<Event*>* const fired = mix < from->event_threshold ? &events : nullptr;
    const bool attachments = mix < from->attachment_threshold;
    const bool draw_order = mix < from->draw_order_threshold;
    const float animation_last = from->animation_last;
    const float animation_time = from->getAnimationTime();
    std::vector<std::unique_ptr<Timeline>>& timelines = from->animation->timelines;
    const float alpha_hold = from->alpha * to->interrupt_alpha;
    const float alpha_mix = alpha_hold * (1 - mix);

    if (blend == MixBlend_Add) {
        for (auto& timeline : timelines) {
            timeline->apply(skeleton, animation_last, animation_time, fired, alpha_mix, blend,
                            MixDirection_Out);
        }
    } else {
        const bool first_frame = from->timelines_rotation.empty();
        if (first_frame) from->timelines_rotation.assign(timelines.size() * 2, 0);
        from->total_alpha = 0;
        for (std::size_t i = 0; i < timelines.size(); ++i) {
            Timeline& timeline = *timelines[i];
            MixBlend timeline_blend = MixBlend_Setup;
            float alpha = alpha_hold;
            switch (from->timeline_mode[i]) {
                case subsequent:
                    if (!draw_order && is(timeline, TimelineType_DrawOrder)) continue;
                    timeline_blend = blend;
                    alpha = alpha_mix;
                    break;
                case first: alpha = alpha_mix; break;
                case hold_subsequent: timeline_blend = blend; break;
                case hold_first: break;
                default: {
                    const TrackEntry& held_for = *from->timeline_hold_mix[i];
                    alpha *= std::max(0.0f, 1 - held_for.mix_time / held_for.mix_duration);
                }
            }
            from->total_alpha += alpha;

            if (is(timeline, TimelineType_Rotate)) {
                static_cast<RotateTimeline&>(timeline).apply_mixed(
                    skeleton, animation_time, alpha, timeline_blend, &from->timelines_rotation[i * 2],
                    first_frame);
                continue;
            }
            if (is(timeline, TimelineType_Attachment)) {
                apply_attachments(timeline, skeleton, animation_time, timeline_blend, attachments,
                                  unkeyed_state);
                continue;
            }
            // Mixing out over the setup pose puts the draw order back to it, unless below its threshold.
            const bool keeps_order = draw_order && is(timeline, TimelineType_DrawOrder);
            const MixDirection direction =
                keeps_order && timeline_blend == MixBlend_Setup ? MixDirection_In : MixDirection_Out;
            timeline.apply(skeleton, animation_last, animation_time, fired, alpha, timeline_blend, direction);
        }
    }

    if (to->mix_duration > 0) queue_events(from, animation_time);
    events.items.clear();
    from->next_animation_last = animation_time;
    from->next_track_last = from->track_time;
    return mix;
}

// The events that `apply` gathered, with "complete" among them where the animation ended or looped.
void AnimationState::queue_events(TrackEntry* entry, float animation_time) {
    const float animation_start = entry->animation_start;
    const float animation_end = entry->animation_end;
    const float duration = animation_end - animation_start;
    const float track_last_wrapped = std::fmod(entry->track_last, duration);

    std::size_t i = 0;
    for (; i < events.size(); ++i) {
        Event* const event = events[i];
        if (event->time < track_last_wrapped) break;
        if (event->time > animation_end) continue;
        queue(EventType_Event, entry, event);
    }

    const bool complete = entry->loop
                              ? duration == 0 || track_last_wrapped > std::fmod(entry->track_time, duration)
                              : animation_time >= animation_end && entry->animation_last < animation_end;
    if (complete) queue(EventType_Complete, entry);

    for (; i < events.size(); ++i) {
        if (events[i]->time >= animation_start) queue(EventType_Event, entry, events[i]);
    }
}

void AnimationState::animations_changed() {
    modes_stale = false;
    property_ids.clear();
    for (TrackEntry* entry : tracks.items) {
        if (!entry) continue;
        while (entry->mixing_from) entry = entry->mixing_from;
        for (; entry; entry = entry->mixing_to) {
            if (!entry->mixing_to || entry->mix_blend != MixBlend_Add) compute_hold(entry);
        }
    }
}

// Lower tracks and older entries have claimed their properties first.
void AnimationState::compute_hold(TrackEntry* entry) {
    TrackEntry* const to = entry->mixing_to;
    std::vector<std::unique_ptr<Timeline>>& timelines = entry->animation->timelines;
    entry->timeline_mode.assign(timelines.size(), subsequent);
    entry->timeline_hold_mix.assign(timelines.size(), nullptr);

    if (to && to->hold_previous) {
        for (std::size_t i = 0; i < timelines.size(); ++i) {
            const bool claimed = property_ids.insert(timelines[i]->getPropertyId()).second;
            entry->timeline_mode[i] = claimed ? hold_first : hold_subsequent;
        }
        return;
    }

    for (std::size_t i = 0; i < timelines.size(); ++i) {
        Timeline& timeline = *timelines[i];
        const int id = timeline.getPropertyId();
        if (!property_ids.insert(id).second) continue;  // subsequent
        if (!to || is(timeline, TimelineType_Attachment) || is(timeline, TimelineType_DrawOrder) ||
            is(timeline, TimelineType_Event) || !to->animation->hasTimeline(id)) {
            entry->timeline_mode[i] = first;
            continue;
        }
        entry->timeline_mode[i] = hold_first;
        for (TrackEntry* next = to->mixing_to; next; next = next->mixing_to) {
            if (next->animation->hasTimeline(id)) continue;
            // It fades only while that later entry mixes in over time.
            if (next->mix_duration > 0) {
                entry->timeline_mode[i] = hold_mix;
                entry->timeline_hold_mix[i] = next;
            }
            break;
        }
    }
}

void AnimationState::queue(EventType type, TrackEntry* entry, Event* event) {
    queued.push_back({type, entry, event});
    if (type == EventType_Start || type == EventType_End) modes_stale = true;
}

// An entry that ends is disposed of right after, and is gone once the listener has heard of that.
void AnimationState::drain() {
    if (draining) return;
    draining = true;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        const Queued item = queued[i];
        if (listener) listener(this, item.type, item.entry, item.event);
        if (item.type == EventType_End && listener) listener(this, EventType_Dispose, item.entry, nullptr);
    }
    // Only now, since a later item may name the same entry.
    for (const Queued& item : queued) {
        if (item.type == EventType_End || item.type == EventType_Dispose) release(item.entry);
    }
    queued.clear();
    draining = false;
}

void AnimationState::release(TrackEntry* entry) {
    const auto found = std::ranges::find(entries, entry, &std::unique_ptr<TrackEntry>::get);
    if (found == entries.end()) return;
    std::swap(*found, entries.back());
    entries.pop_back();
}

}  // namespace spine
