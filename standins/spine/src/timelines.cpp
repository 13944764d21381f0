/*
 * Poses a skeleton at a given time: Animation::apply runs its timelines in order, and each writes
 * to one part of the skeleton, or in the case of events adds to a list. The usual path is to skip
 * an inactive target, find the place of the time among the keys, and blend the value there into
 * the pose by alpha. The blend tells where the mix starts: Setup from the setup pose, First and
 * Replace from the current pose, and Add piles on top of it where a timeline supports that. With
 * no place, Setup returns to the setup pose, First mixes towards it, and the others leave the pose
 * alone.
 */
#include "timelines.h"

#include <cfloat>

#include "pose_math.h"

namespace spine {
namespace {

// Gives from at a progress of 0; progress isn't clamped here, so a value outside 0 to 1 goes
// beyond the two ends.
float between(float from, float to, float progress) { return from + (to - from) * progress; }

Point between(Point from, Point to, float progress) {
    return {between(from.x, to.x, progress), between(from.y, to.y, progress)};
}

// The value at the place: the key's own, or on the way to the next.
template <class Value>
Value value_at(const Place<Value>& place) {
    return place.next ? between(place.value, *place.next, place.progress) : place.value;
}

// Gives 1, -1 or 0. The 0 for zero matters in apply_mixed, where a turn of no length must not add
// 360 degrees.
float sign(float value) { return static_cast<float>((0 < value) - (value < 0)); }

float clamped(float channel) { return std::clamp(channel, 0.0f, 1.0f); }

void set(Color& color, float r, float g, float b, float a) {
    color = {clamped(r), clamped(g), clamped(b), clamped(a)};
}

void add(Color& color, float r, float g, float b, float a) {
    set(color, color.r + r, color.g + g, color.b + b, color.a + a);
}

float offset_at(const DeformRun& run, std::size_t index) {
    // The first test also protects the subtraction, which is unsigned and would wrap for an index
    // before the run. A run of two from 4 answers for 4 and 5, and gives 0 for 3 and 6.
    return index >= run.start && index - run.start < run.offsets.size() ? run.offsets[index - run.start] : 0;
}

}  // namespace

bool Animation::hasTimeline(int property_id) {
    return std::ranges::any_of(timelines,
                               [&](auto& timeline) { return timeline->getPropertyId() == property_id; });
}

void Animation::apply(Skeleton& skeleton, float last_time, float time, bool loop, Vector<Event*>* events,
                      float alpha, MixBlend blend, MixDirection direction) {
    // A duration of 0 must not reach fmod, which would give NaN for the time.
    if (loop && duration != 0) {
        time = std::fmod(time, duration);
        // A last time of 0 or below is kept, so that -1 still means before the first key. With a
        // duration of 2, a step from 1.8 to 2.1 becomes 1.8 to 0.1; the last time being greater is
        // how EventTimeline sees the loop.
        if (last_time > 0) last_time = std::fmod(last_time, duration);
    }
    // The order of the list counts: where two timelines touch the same value, the later one mixes
    // from what the earlier one left.
    for (auto& timeline : timelines)
        timeline->apply(skeleton, last_time, time, events, alpha, blend, direction);
}

// Keys hold degrees relative to the setup rotation. Differences are wrapped so that a mix takes
// the short way round, save for the case past the last key with its own comment below.
void RotateTimeline::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float alpha,
                           MixBlend blend, MixDirection) {
    Bone& bone = skeleton.bones[target];
    if (!bone.active) return;

    const auto place = place_in(keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) bone.rotation = bone.data.rotation;
        if (blend == MixBlend_First)
            bone.rotation += wrapped_degrees(bone.data.rotation - bone.rotation) * alpha;
        return;
    }

    // Past the last key the value is not wrapped over the setup pose: a mix goes the long way round to it.
    if (!place->next) {
        float r = place->value;
        switch (blend) {
            case MixBlend_Setup: bone.rotation = bone.data.rotation + r * alpha; return;
            case MixBlend_First:
            case MixBlend_Replace:
                // Turns r from an offset to the setup pose into the distance left from the current
                // pose, which the Add case can then apply. With a setup of 10, a key of 30 and a
                // pose of 20, r is 20, and an alpha of 0.5 leads to 30, halfway to 40.
                r += bone.data.rotation - bone.rotation;
                r = wrapped_degrees(r);
                [[fallthrough]];
            case MixBlend_Add: bone.rotation += r * alpha;
        }
        return;
    }

    // Goes the short way between the keys as well: from 170 to -170 the difference wraps to 20, so
    // halfway is 180 and not 0.
    float r = place->value + wrapped_degrees(*place->next - place->value) * place->progress;
    switch (blend) {
        case MixBlend_Setup: bone.rotation = bone.data.rotation + wrapped_degrees(r) * alpha; return;
        case MixBlend_First:
        case MixBlend_Replace: r += bone.data.rotation - bone.rotation; [[fallthrough]];
        case MixBlend_Add: bone.rotation += wrapped_degrees(r) * alpha;
    }
}

// Mixes a rotation over several frames without flipping from one way round to the other. The
// caller keeps turn between the calls, one pair for each timeline: turn[0] is the total turned
// from the start of the mix to its target, turn[1] the last wrapped difference. first_frame must
// be set on the first call, as the old contents are used otherwise.
void RotateTimeline::apply_mixed(Skeleton& skeleton, float time, float alpha, MixBlend blend, float turn[2],
                                 bool first_frame) {
    if (first_frame) turn[0] = 0;
    // At full alpha the way round makes no difference to where the bone ends, so the plain apply
    // does it and turn[1] stays as it was.
    if (alpha == 1) return apply(skeleton, 0, time, nullptr, 1, blend, MixDirection_In);

    Bone& bone = skeleton.bones[target];
    if (!bone.active) return;

    float from = 0;
    float to = 0;
    const auto place = place_in(keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) bone.rotation = bone.data.rotation;
        // With no place First alone goes on to mix, from the pose to the setup rotation, and it
        // goes through the same turning as a key would.
        if (blend != MixBlend_First) return;
        from = bone.rotation;
        to = bone.data.rotation;
    } else {
        // From here on both ends are whole rotations, not offsets to the setup pose. Add isn't
        // told apart from First and Replace: it mixes from the pose to the target too.
        from = blend == MixBlend_Setup ? bone.data.rotation : bone.rotation;
        if (!place->next) {
            to = bone.data.rotation + place->value;
        } else {
            to = place->value + wrapped_degrees(*place->next - place->value) * place->progress +
                 bone.data.rotation;
            to = wrapped_degrees(to);
        }
    }

    // The short way round on the first frame; after that the same way, also where the other becomes
    // shorter, unless the difference crosses 0 while it is small.
    float total = 0;
    const float difference = wrapped_degrees(to - from);
    if (difference == 0) {
        // With no difference there is no side to choose, so the total of the last frame goes on,
        // whole turns included.
        total = turn[0];
    } else {
        float last_total = first_frame ? 0 : turn[0];
        const float last_difference = first_frame ? difference : turn[1];
        const bool positive = difference > 0;
        // The side the mix has been turning to. A total of 0 counts as positive, which does no
        // harm on a first frame of -30: the correction below is 360 times a sign of 0, and the
        // total stays -30.
        bool direction = last_total >= 0;
        // A change of sign within 90 degrees is a true crossing of 0, and the mix may change
        // sides. Beyond that the target has passed the far side, where the sign flips just because
        // of the wrapping.
        if (sign(last_difference) != sign(difference) && std::abs(last_difference) <= 90) {
            // Crossing after a whole turn is a loop.
            if (std::abs(last_total) > 180) last_total += 360 * sign(last_total);
            direction = positive;
        }
        total = difference + last_total - std::fmod(last_total, 360.0f);  // keeps whole turns in the total
        // Corrects a difference that was wrapped to the other side. After a total of 170, a target
        // 20 degrees further gives a difference of -170; the line above makes the total -170, and
        // adding 360 makes it 190, the same way round.
        if (direction != positive) total += 360 * sign(last_total);
        turn[0] = total;
    }
    // Kept also when it is 0, since the next frame compares its sign and size with the new
    // difference.
    turn[1] = difference;
    from += total * alpha;
    bone.rotation = wrapped_degrees(from);
}

// Moves a pair of a bone's fields by offsets to their setup values. The fields come in as member
// pointers, which lets translate and shear share the code.
template <TimelineType Type, float Bone::*X, float Bone::*Y, float BoneData::*SetupX, float BoneData::*SetupY>
void OffsetTimeline<Type, X, Y, SetupX, SetupY>::apply(Skeleton& skeleton, float, float time, Vector<Event*>*,
                                                       float alpha, MixBlend blend, MixDirection) {
    Bone& bone = skeleton.bones[this->target];
    if (!bone.active) return;

    const auto place = place_in(this->keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) {
            bone.*X = bone.data.*SetupX;
            bone.*Y = bone.data.*SetupY;
        } else if (blend == MixBlend_First) {
            bone.*X += (bone.data.*SetupX - bone.*X) * alpha;
            bone.*Y += (bone.data.*SetupY - bone.*Y) * alpha;
        }
        return;
    }

    const Point value = value_at(*place);
    // With a setup of 10, a pose of 20, a key of 4 and an alpha of 0.5, Setup gives 12, First and
    // Replace give 17 on the way to 14, and Add gives 22.
    switch (blend) {
        case MixBlend_Setup:
            bone.*X = bone.data.*SetupX + value.x * alpha;
            bone.*Y = bone.data.*SetupY + value.y * alpha;
            break;
        case MixBlend_First:
        case MixBlend_Replace:
            bone.*X += (bone.data.*SetupX + value.x - bone.*X) * alpha;
            bone.*Y += (bone.data.*SetupY + value.y - bone.*Y) * alpha;
            break;
        case MixBlend_Add: bone.*X += value.x * alpha; bone.*Y += value.y * alpha;
    }
}

// The template's body is in this file, so the kinds in use have to be instantiated here, or other
// files would fail to link. A new pair of fields needs a line of its own.
template class OffsetTimeline<TimelineType_Translate, &Bone::x, &Bone::y, &BoneData::x, &BoneData::y>;
template class OffsetTimeline<TimelineType_Shear, &Bone::shear_x, &Bone::shear_y, &BoneData::shear_x,
                              &BoneData::shear_y>;

// Keys are factors of the setup scale, not offsets to it. Signs are handled apart from sizes,
// because a plain mix between a scale and its mirror image would shrink the bone to nothing
// halfway.
void ScaleTimeline::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float alpha, MixBlend blend,
                          MixDirection direction) {
    Bone& bone = skeleton.bones[target];
    if (!bone.active) return;

    const auto place = place_in(keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) {
            bone.scale_x = bone.data.scale_x;
            bone.scale_y = bone.data.scale_y;
        } else if (blend == MixBlend_First) {
            bone.scale_x += (bone.data.scale_x - bone.scale_x) * alpha;
            bone.scale_y += (bone.data.scale_y - bone.scale_y) * alpha;
        }
        return;
    }

    const Point factors = value_at(*place);
    // A setup of 2 and a key of 1.5 aim at a scale of 3.
    const float x = factors.x * bone.data.scale_x;
    const float y = factors.y * bone.data.scale_y;
    // At full alpha there is nothing to mix, so the key's sign holds whatever the direction. Add
    // takes the distance from the setup scale: with 3 aimed at and a setup of 2, the pose grows by
    // 1.
    if (alpha == 1) {
        if (blend == MixBlend_Add) {
            bone.scale_x += x - bone.data.scale_x;
            bone.scale_y += y - bone.data.scale_y;
        } else {
            bone.scale_x = x;
            bone.scale_y = y;
        }
        return;
    }

    // Mixing out keeps the sign of the pose, mixing in takes that of the key.
    if (direction == MixDirection_Out) {
        switch (blend) {
            case MixBlend_Setup: {
                const float bx = bone.data.scale_x;
                const float by = bone.data.scale_y;
                // The key gives its size and the setup scale its sign. With a setup of 1 and a
                // target of -3, half alpha gives 2, without a flip.
                bone.scale_x = bx + (std::abs(x) * sign(bx) - bx) * alpha;
                bone.scale_y = by + (std::abs(y) * sign(by) - by) * alpha;
                break;
            }
            case MixBlend_First:
            case MixBlend_Replace: {
                const float bx = bone.scale_x;
                const float by = bone.scale_y;
                bone.scale_x = bx + (std::abs(x) * sign(bx) - bx) * alpha;
                bone.scale_y = by + (std::abs(y) * sign(by) - by) * alpha;
                break;
            }
            case MixBlend_Add: {
                const float bx = bone.scale_x;
                const float by = bone.scale_y;
                // The pose gives the sign, and the distance is taken from the setup scale. A pose
                // of 3, a setup of 2 and a target of 3 give 3.5 at half alpha.
                bone.scale_x = bx + (std::abs(x) * sign(bx) - bone.data.scale_x) * alpha;
                bone.scale_y = by + (std::abs(y) * sign(by) - bone.data.scale_y) * alpha;
            }
        }
        return;
    }
    switch (blend) {
        case MixBlend_Setup: {
            const float bx = std::abs(bone.data.scale_x) * sign(x);
            const float by = std::abs(bone.data.scale_y) * sign(y);
            bone.scale_x = bx + (x - bx) * alpha;
            bone.scale_y = by + (y - by) * alpha;
            break;
        }
        case MixBlend_First:
        case MixBlend_Replace: {
            // The start takes the sign of the target before the mix, so just the size changes
            // gradually. A pose of 1 and a target of -3 start at -1 and reach -2 at half alpha.
            const float bx = std::abs(bone.scale_x) * sign(x);
            const float by = std::abs(bone.scale_y) * sign(y);
            bone.scale_x = bx + (x - bx) * alpha;
            bone.scale_y = by + (y - by) * alpha;
            break;
        }
        case MixBlend_Add: {
            // Both the pose and the setup scale are turned to the target's sign before the
            // distance between target and setup is added.
            const float bx = sign(x);
            const float by = sign(y);
            bone.scale_x = std::abs(bone.scale_x) * bx + (x - std::abs(bone.data.scale_x) * bx) * alpha;
            bone.scale_y = std::abs(bone.scale_y) * by + (y - std::abs(bone.data.scale_y) * by) * alpha;
        }
    }
}

// Blends the colour of a slot, one channel at a time and clamped to 0 to 1. Add has no case of its
// own and works like Replace: the colour is drawn towards the key instead of being summed up.
template <TimelineType Type>
void SlotColorTimeline<Type>::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float alpha,
                                    MixBlend blend, MixDirection) {
    // A slot has no active flag of its own here; that of its bone decides.
    Slot& slot = skeleton.slots[this->target];
    if (!slot.getBone().active) return;

    Color& color = slot.color;
    const Color& setup = slot.data.color;
    const auto place = place_in(this->keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) color = setup;
        if (blend == MixBlend_First) {
            add(color, (setup.r - color.r) * alpha, (setup.g - color.g) * alpha, (setup.b - color.b) * alpha,
                (setup.a - color.a) * alpha);
        }
        return;
    }

    Color keyed = place->value;
    if (place->next) {
        // The list in braces is worked out in full before it is assigned, so reading keyed on the
        // way still gives the key's own channels.
        keyed = {between(keyed.r, place->next->r, place->progress),
                 between(keyed.g, place->next->g, place->progress),
                 between(keyed.b, place->next->b, place->progress),
                 between(keyed.a, place->next->a, place->progress)};
    }
    if (alpha == 1) return set(color, keyed.r, keyed.g, keyed.b, keyed.a);
    // Resets the colour so that the shared step below mixes from the setup pose. A setup channel
    // of 1 and a key of 0.5 give 0.75 at half alpha, whatever the colour was before.
    if (blend == MixBlend_Setup) color = setup;
    add(color, (keyed.r - color.r) * alpha, (keyed.g - color.g) * alpha, (keyed.b - color.b) * alpha,
        (keyed.a - color.a) * alpha);
}

template class SlotColorTimeline<TimelineType_Color>;
template class SlotColorTimeline<TimelineType_TwoColor>;

// An attachment can't be mixed, so alpha is ignored and the name switches at once. Mixing out over
// the setup pose puts the setup attachment back without looking at the keys.
void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float, MixBlend blend,
                               MixDirection direction) {
    Slot& slot = skeleton.slots[target];
    if (!slot.getBone().active) return;
    const String* const name = direction == MixDirection_Out && blend == MixBlend_Setup
                                   ? &slot.data.attachment
                                   : name_at(slot, time, blend);
    // A null pointer means that the slot is left alone. That differs from an empty name, which is
    // still looked up and set.
    if (name) slot.setAttachment(skeleton.find_attachment(target, *name));
}

// Gives a pointer into the keys or into the slot's data, not a copy, so it holds as long as these
// do. Null comes back for Replace and Add when no key applies yet.
const String* AttachmentTimeline::name_at(const Slot& slot, float time, MixBlend blend) const {
    if (const auto place = place_in(keys, time)) return &place->value;
    return blend == MixBlend_Setup || blend == MixBlend_First ? &slot.data.attachment : nullptr;
}

int DeformTimeline::getPropertyId() {
    // The type takes the bits from 27 up, and the attachment's id and the slot are added to it, so
    // timelines for the same attachment in the same slot have the same id.
    return (TimelineType_Deform << 27) + target.attachment->id + static_cast<int>(target.slot);
}

// The deform array holds offsets; for a weighted shape, one pair for each weight.
void DeformTimeline::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float alpha,
                           MixBlend blend, MixDirection) {
    Slot& slot = skeleton.slots[target.slot];
    if (!slot.getBone().active) return;
    const auto* const shown = dynamic_cast<const VertexAttachment*>(slot.getAttachment());
    // The offsets fit one shape, so they apply while the slot shows that attachment, or another
    // that says it deforms as that one. An empty slot or an attachment without vertices fails the
    // cast and ends here too.
    if (!shown || shown->deforms_as != target.attachment) return;

    std::vector<float>& deform = slot.deform;
    // An empty array stands for the undeformed shape. There is nothing in it to mix from, so each
    // blend then starts from the setup shape.
    if (deform.empty()) blend = MixBlend_Setup;
    const std::size_t count = offset_count();

    const auto place = place_in(keys, time);
    if (!place) {
        if (blend == MixBlend_Setup || (blend == MixBlend_First && alpha == 1)) {
            // Cleared rather than filled with zeros, which keeps the meaning of an empty array for
            // the test above.
            deform.clear();
        } else if (blend == MixBlend_First) {
            deform.resize(count);
            // The setup shape is an offset of 0, so mixing towards it is plain shrinking: an alpha
            // of 0.25 leaves three quarters.
            for (float& offset : deform) offset *= 1 - alpha;
        }
        return;
    }

    // Must come before the loops, which write by index. Entries that are new start at 0, that is,
    // undeformed.
    deform.resize(count);
    const auto keyed = [&](std::size_t i) {
        const float from = offset_at(place->value, i);
        return place->next ? between(from, offset_at(*place->next, i), place->progress) : from;
    };
    if (alpha == 1) {
        for (std::size_t i = 0; i < count; ++i)
            deform[i] = blend == MixBlend_Add ? deform[i] + keyed(i) : keyed(i);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // With a stored offset of 4, a key of 10 and an alpha of 0.5, Setup gives 5, First and
        // Replace give 7, and Add gives 9.
        switch (blend) {
            case MixBlend_Setup: deform[i] = keyed(i) * alpha; break;
            case MixBlend_First:
            case MixBlend_Replace: deform[i] += (keyed(i) - deform[i]) * alpha; break;
            case MixBlend_Add: deform[i] += keyed(i) * alpha;
        }
    }
}

// Rebuilds the whole order at once; an order can't be mixed, so alpha is ignored. A key lists just
// the slots that move, with the places they go to, and the rest keep their setup order around
// them.
void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float, MixBlend blend,
                              MixDirection direction) {
    std::vector<Slot*>& order = skeleton.getDrawOrder().items;
    const auto to_setup = [&] { order = skeleton.getSlots().items; };
    if (direction == MixDirection_Out && blend == MixBlend_Setup) return to_setup();
    const auto place = place_in(keys, time);
    if (!place) {
        if (blend == MixBlend_Setup || blend == MixBlend_First) to_setup();
        return;
    }

    const std::vector<DrawOrderMove>& moves = place->value;
    // Null marks a place as free, both for the moved slots and for the search below. With slots 0
    // to 3 and slot 0 moved to place 2, slots 1, 2 and 3 take the free places, and the order is 1,
    // 2, 0, 3.
    std::ranges::fill(order, nullptr);
    for (const auto [slot, to] : moves) order[to] = &skeleton.slots[slot];
    auto next_move = moves.begin();
    auto free_place = order.begin();
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        // Compares with one move at a time, so the moves must be sorted by slot. They also need
        // places of their own: two moves to one place would lose a slot.
        if (next_move != moves.end() && next_move->slot == slot) {
            ++next_move;
        } else {
            // The search goes on from the last place, which is filled by now. As many places are
            // free as there are slots without a move, so one is found.
            free_place = std::find(free_place, order.end(), nullptr);
            *free_place = &skeleton.slots[slot];
        }
    }
}

// Adds the events after last_time up to and including time, so that calls with adjoining times
// report an event once. The pointers lead into the timeline's own events, which must outlive the
// list. There has to be at least one event.
void EventTimeline::apply(Skeleton& skeleton, float last_time, float time, Vector<Event*>* fired, float alpha,
                          MixBlend blend, MixDirection direction) {
    if (!fired) return;
    // Time went back, so the animation has looped. The inner call takes the rest up to the end,
    // and -1 then lets an event at 0 fire again. With events at 0, 0.5 and 1, a step from 0.8 to
    // 0.2 fires the one at 1 and then the one at 0.
    if (last_time > time) {
        apply(skeleton, last_time, FLT_MAX, fired, alpha, blend, direction);
        last_time = -1;
    } else if (last_time >= events.back().time) {
        return;
    }
    if (time < events.front().time) return;

    auto event = last_time < events.front().time
                     ? events.begin()
                     : std::ranges::upper_bound(events, last_time, {}, &Event::time);
    for (; event != events.end() && event->time <= time; ++event) fired->items.push_back(&*event);
}

void IkConstraintTimeline::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float alpha,
                                 MixBlend blend, MixDirection direction) {
    IkConstraint& constraint = skeleton.ik_constraints[target];
    if (!constraint.active) return;

    const IkConstraintData& setup = constraint.data;
    // The three switches can't be mixed, so they change as a whole while mix and softness glide.
    const auto switch_to = [&](int bend_direction, bool compress, bool stretch) {
        constraint.bend_direction = bend_direction;
        constraint.compress = compress;
        constraint.stretch = stretch;
    };
    const auto place = place_in(keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) {
            constraint.mix = setup.mix;
            constraint.softness = setup.softness;
        } else if (blend == MixBlend_First) {
            constraint.mix += (setup.mix - constraint.mix) * alpha;
            constraint.softness += (setup.softness - constraint.softness) * alpha;
        }
        if (blend == MixBlend_Setup || blend == MixBlend_First) {
            // Set at once whatever the alpha, also for First, where the numbers above are still on
            // their way to the setup values.
            switch_to(setup.bend_direction, setup.compress, setup.stretch);
        }
        return;
    }

    // The switches come from this key alone and hold until the next one; just the two numbers look
    // ahead.
    const IkKey& key = place->value;
    const float mix = place->next ? between(key.mix, place->next->mix, place->progress) : key.mix;
    const float softness =
        place->next ? between(key.softness, place->next->softness, place->progress) : key.softness;
    if (blend == MixBlend_Setup) {
        constraint.mix = setup.mix + (mix - setup.mix) * alpha;
        constraint.softness = setup.softness + (softness - setup.softness) * alpha;
        // Mixing out gives the switches back to the setup pose at its start, not at its end.
        if (direction == MixDirection_Out) {
            switch_to(setup.bend_direction, setup.compress, setup.stretch);
        } else {
            switch_to(key.bend_direction, key.compress, key.stretch);
        }
        return;
    }
    constraint.mix += (mix - constraint.mix) * alpha;
    constraint.softness += (softness - constraint.softness) * alpha;
    // Mixing out leaves the switches as they are for the blends other than Setup. Add shares this
    // path, so it mixes like Replace.
    if (direction == MixDirection_In) switch_to(key.bend_direction, key.compress, key.stretch);
}

// Works on four mixes that are independent of each other but share the keys' times and curve. As
// with the IK constraint, Add behaves like Replace.
void TransformConstraintTimeline::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float alpha,
                                        MixBlend blend, MixDirection) {
    TransformConstraint& constraint = skeleton.transform_constraints[target];
    if (!constraint.active) return;

    const TransformConstraintData& setup = constraint.data;
    const auto place = place_in(keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) {
            constraint.rotate_mix = setup.rotate_mix;
            constraint.translate_mix = setup.translate_mix;
            constraint.scale_mix = setup.scale_mix;
            constraint.shear_mix = setup.shear_mix;
        } else if (blend == MixBlend_First) {
            constraint.rotate_mix += (setup.rotate_mix - constraint.rotate_mix) * alpha;
            constraint.translate_mix += (setup.translate_mix - constraint.translate_mix) * alpha;
            constraint.scale_mix += (setup.scale_mix - constraint.scale_mix) * alpha;
            constraint.shear_mix += (setup.shear_mix - constraint.shear_mix) * alpha;
        }
        return;
    }

    TransformMixes mixes = place->value;
    if (const TransformMixes* const next = place->next) {
        mixes = {between(mixes.rotate, next->rotate, place->progress),
                 between(mixes.translate, next->translate, place->progress),
                 between(mixes.scale, next->scale, place->progress),
                 between(mixes.shear, next->shear, place->progress)};
    }
    // Setup ignores what is in the constraint now: a setup mix of 1 and a key of 0 give 0.75 at an
    // alpha of 0.25. The other blends take the same step from the current mix.
    if (blend == MixBlend_Setup) {
        constraint.rotate_mix = setup.rotate_mix + (mixes.rotate - setup.rotate_mix) * alpha;
        constraint.translate_mix = setup.translate_mix + (mixes.translate - setup.translate_mix) * alpha;
        constraint.scale_mix = setup.scale_mix + (mixes.scale - setup.scale_mix) * alpha;
        constraint.shear_mix = setup.shear_mix + (mixes.shear - setup.shear_mix) * alpha;
    } else {
        constraint.rotate_mix += (mixes.rotate - constraint.rotate_mix) * alpha;
        constraint.translate_mix += (mixes.translate - constraint.translate_mix) * alpha;
        constraint.scale_mix += (mixes.scale - constraint.scale_mix) * alpha;
        constraint.shear_mix += (mixes.shear - constraint.shear_mix) * alpha;
    }
}

// Serves position and spacing, which differ just in the field they write; the member pointers pick
// it in the constraint and in its data.
template <TimelineType Type, float PathConstraint::*Field, float PathConstraintData::*Setup>
void PathValueTimeline<Type, Field, Setup>::apply(Skeleton& skeleton, float, float time, Vector<Event*>*,
                                                  float alpha, MixBlend blend, MixDirection) {
    PathConstraint& constraint = skeleton.path_constraints[this->target];
    if (!constraint.active) return;

    float& posed = constraint.*Field;
    const float setup = constraint.data.*Setup;
    const auto place = place_in(this->keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) posed = setup;
        if (blend == MixBlend_First) posed += (setup - posed) * alpha;
        return;
    }
    const float value = value_at(*place);
    // With a setup of 10, a pose of 20, a key of 30 and an alpha of 0.5, Setup gives 20 and the
    // other blends give 25. Keys hold the value itself, not an offset to the setup.
    if (blend == MixBlend_Setup) {
        posed = setup + (value - setup) * alpha;
    } else {
        posed += (value - posed) * alpha;
    }
}

template class PathValueTimeline<TimelineType_PathConstraintPosition, &PathConstraint::position,
                                 &PathConstraintData::position>;
template class PathValueTimeline<TimelineType_PathConstraintSpacing, &PathConstraint::spacing,
                                 &PathConstraintData::spacing>;

void PathConstraintMixTimeline::apply(Skeleton& skeleton, float, float time, Vector<Event*>*, float alpha,
                                      MixBlend blend, MixDirection) {
    PathConstraint& constraint = skeleton.path_constraints[target];
    if (!constraint.active) return;

    const PathConstraintData& setup = constraint.data;
    const auto place = place_in(keys, time);
    if (!place) {
        if (blend == MixBlend_Setup) {
            constraint.rotate_mix = setup.rotate_mix;
            constraint.translate_mix = setup.translate_mix;
        } else if (blend == MixBlend_First) {
            constraint.rotate_mix += (setup.rotate_mix - constraint.rotate_mix) * alpha;
            constraint.translate_mix += (setup.translate_mix - constraint.translate_mix) * alpha;
        }
        return;
    }
    // The point carries the rotate mix as x and the translate mix as y, the order in which the
    // reader stores them.
    const Point mixes = value_at(*place);
    if (blend == MixBlend_Setup) {
        constraint.rotate_mix = setup.rotate_mix + (mixes.x - setup.rotate_mix) * alpha;
        constraint.translate_mix = setup.translate_mix + (mixes.y - setup.translate_mix) * alpha;
    } else {
        constraint.rotate_mix += (mixes.x - constraint.rotate_mix) * alpha;
        constraint.translate_mix += (mixes.y - constraint.translate_mix) * alpha;
    }
}

}  // namespace spine
