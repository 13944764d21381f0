#include "spine/animation_state.h"

#include <algorithm>
#include <utility>

namespace spine {
namespace {

// How often the entry has been played through at that time.
double rounds_at(const TrackEntry& entry, double time) {
    const float duration = entry.animation->duration;
    return entry.loop && duration > 0 ? std::floor(time / duration) : time >= duration;
}

float animation_time_at(const TrackEntry& entry, double time) {
    const double duration = entry.animation->duration;
    return entry.loop && duration > 0 ? time - rounds_at(entry, time) * duration : std::min(time, duration);
}

// From 0 to 1.
float faded_in_at(const TrackEntry& entry, double time) {
    return time < entry.mix_duration ? time / entry.mix_duration : 1;
}

// Whether a pose has been made in which nothing is left of the entries before this one.
bool has_taken_over(const TrackEntry& entry) {
    return entry.applied_at && faded_in_at(entry, *entry.applied_at) == 1;
}

}  // namespace

Vector<TrackEntry*>& AnimationState::getTracks() {
    current_entries.items.clear();
    for (Track& track : tracks) {
        current_entries.items.push_back(track.playing.empty() ? nullptr : &track.playing.back());
    }
    return current_entries;
}

void AnimationState::setAnimation(std::size_t track, const String& name, bool loop) {
    replace({static_cast<int>(track), data.skeleton_data.findAnimation(name), loop, data.default_mix});
}

void AnimationState::setEmptyAnimation(std::size_t track, float mix_duration) {
    replace({static_cast<int>(track), &empty_animation, false, mix_duration});
}

void AnimationState::addEmptyAnimation(std::size_t index, float mix_duration, float delay) {
    Track& track = track_at(index);
    if (track.playing.empty()) return setEmptyAnimation(index, mix_duration);

    const TrackEntry& before = track.queued.empty() ? track.playing.back() : track.queued.back();
    const double rounds = before.loop ? rounds_at(before, before.time) + 1 : 1;
    const double end = std::max(rounds * before.animation->duration, before.time);
    track.queued.push_back({static_cast<int>(index), &empty_animation, false, mix_duration});
    track.queued.back().starts_at = delay > 0 ? delay : end + delay;
}

AnimationState::Track& AnimationState::track_at(std::size_t index) {
    if (index >= tracks.size()) tracks.resize(index + 1);
    return tracks[index];
}

void AnimationState::replace(TrackEntry entry) {
    Track& track = track_at(entry.track);
    if (!track.playing.empty()) {
        TrackEntry& current = track.playing.back();
        report(EventType_Interrupt, current);
        if (!current.applied_at) {  // it was never seen, so there is nothing to fade from
            report_end(current);
            track.playing.pop_back();
        }
    }
    for (TrackEntry& dropped : track.queued) report(EventType_Dispose, dropped);
    track.queued.clear();
    start(track, std::move(entry));
}

void AnimationState::start(Track& track, TrackEntry entry) {
    entry.blends.resize(entry.animation->timelines.size());
    report(EventType_Start, track.playing.emplace_back(std::move(entry)));
}

void AnimationState::update(float seconds) {
    for (Track& track : tracks) {
        retire_finished(track);
        if (!track.queued.empty() && track.playing.back().applied_at >= track.queued.front().starts_at) {
            TrackEntry& current = track.playing.back();
            track.queued.front().time = current.time - track.queued.front().starts_at;
            report(EventType_Interrupt, current);
            start(track, std::move(track.queued.front()));
            track.queued.pop_front();
        }
        for (TrackEntry& entry : track.playing) entry.time += seconds;
    }
}

void AnimationState::retire_finished(Track& track) {
    std::size_t finished = 0;
    for (std::size_t i = 0; i < track.playing.size(); ++i) {
        const TrackEntry& entry = track.playing[i];
        const bool last_of_all = i + 1 == track.playing.size() && track.queued.empty();
        if (has_taken_over(entry)) finished = last_of_all && entry.animation == &empty_animation ? i + 1 : i;
    }
    for (; finished > 0; --finished) {
        report_end(track.playing.front());
        track.playing.pop_front();
    }
}

template <class Visit>
void AnimationState::each_timeline(Visit visit) {
    for (Track& track : tracks) {
        for (TrackEntry& entry : track.playing) {
            const float time = animation_time_at(entry, entry.time);
            for (std::size_t i = 0; i < entry.blends.size(); ++i) {
                visit(*entry.animation->timelines[i], time, entry.blends[i]);
            }
        }
    }
}

// Whatever is keyed is built up from the setup pose, so the result does not depend on earlier frames;
// whatever is not stays as the program set it.
void AnimationState::apply(Skeleton& skeleton) {
    for (Track& track : tracks) weigh(track);
    each_timeline([&](const Timeline& timeline, float, Blend&) { timeline.reset(skeleton); });

    // Attachments first: a track may deform a mesh that a higher one shows.
    for (const bool discrete : {true, false}) {
        each_timeline([&](const Timeline& timeline, float time, Blend& blend) {
            if (timeline.discrete == discrete) timeline.apply(skeleton, time, blend);
        });
    }

    for (Track& track : tracks) {
        for (TrackEntry& entry : track.playing) report_progress(entry, &entry == &track.playing.back());
    }
}

// Each entry has a share of its track: what it has faded in, less what later entries have taken. Timelines
// are blended in from the oldest on, each thinning out those before it, so a weight is the share over what
// the later entries leave of that property. Thus a property that two animations both key goes straight from
// the one to the other, without dipping toward the pose below. Before its first key a timeline takes nothing.
void AnimationState::weigh(Track& track) {
    if (track.playing.empty()) return;
    claimed.assign(data.skeleton_data.property_count, 0);

    float left = 1;
    for (std::size_t index = track.playing.size(); index-- > 0;) {
        TrackEntry& entry = track.playing[index];
        const float faded_in = index == 0 ? 1 : faded_in_at(entry, entry.time);
        const float share = left * faded_in * entry.alpha;
        left *= 1 - faded_in;
        const float time = animation_time_at(entry, entry.time);
        for (std::size_t i = 0; i < entry.blends.size(); ++i) {
            const Timeline& timeline = *entry.animation->timelines[i];
            float& taken = claimed[timeline.property];
            entry.blends[i].weight = std::abs(1 - taken) < negligible ? 0 : share / (1 - taken);
            entry.blends[i].leaving = &entry != &track.playing.back();
            if (time >= timeline.first_time) taken += share;
        }
    }
}

void AnimationState::report_progress(TrackEntry& entry, bool with_events) {
    const auto report_events = [&](float after, float until) {
        std::vector<Event>& events = entry.animation->events;
        auto event = std::ranges::upper_bound(events, after, {}, &Event::time);
        for (; with_events && event != events.end() && event->time <= until; ++event) {
            report(EventType_Event, entry, &*event);
        }
    };

    constexpr float before_start = -1;
    const std::optional<double> last = std::exchange(entry.applied_at, entry.time);
    const float after = last ? animation_time_at(entry, *last) : before_start;
    const float now = animation_time_at(entry, entry.time);
    const bool completed = rounds_at(entry, entry.time) > (last ? rounds_at(entry, *last) : 0);
    const float duration = entry.animation->duration;

    report_events(after, completed ? duration : now);
    if (completed) report(EventType_Complete, entry);
    if (completed && entry.loop && duration > 0) report_events(before_start, now);
}

void AnimationState::report_end(TrackEntry& entry) {
    report(EventType_End, entry);
    report(EventType_Dispose, entry);
}

void AnimationState::report(EventType type, TrackEntry& entry, Event* event) {
    if (listener) listener(this, type, &entry, event);
}

}  // namespace spine
