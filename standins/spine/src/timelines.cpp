#include "timelines.h"

namespace spine {
namespace {

Color mixed(const Color& from, const Color& to, float share) {
    const auto channel = [&](float Color::*field) { return from.*field + (to.*field - from.*field) * share; };
    return {channel(&Color::r), channel(&Color::g), channel(&Color::b), channel(&Color::a)};
}

// A flip happens at once: mixing through zero would collapse the bone halfway through a cross-fade.
float mixed_scale(float posed, float keyed, const Blend& how) {
    const float sign = how.leaving && how.weight < 1 ? posed : keyed;
    return std::copysign(spine::mixed(std::abs(posed), std::abs(keyed), how.weight), sign);
}

void add_offsets(const SlotDeform::Value& run, float share, std::vector<float>& deform) {
    for (std::size_t i = 0; i < run.offsets.size(); ++i) deform[run.start + i] += run.offsets[i] * share;
}

bool deforms_as(Slot& slot, const Attachment* keyed) {
    Attachment* const shown = slot.getAttachment();
    if (!shown || !shown->getRTTI().isExactly(MeshAttachment::rtti)) return false;
    return static_cast<MeshAttachment*>(shown)->deforms_as == keyed;
}

}  // namespace

void BoneRotation::reset(Skeleton& skeleton) const {
    Bone& bone = skeleton.bones[target];
    bone.rotation = bone.data.rotation;
}

void BoneRotation::blend(Skeleton& skeleton, float from, float to, float progress, Blend& how) const {
    Bone& bone = skeleton.bones[target];
    const float keyed = bone.data.rotation + from + shortest_turn(to - from) * progress;

    // A mix sets out the short way round and stays on that side, even when the other becomes shorter.
    const float turn = how.turn + shortest_turn(keyed - bone.rotation - how.turn);
    how.turn = how.weight == 1 ? 0 : turn;
    bone.rotation += turn * how.weight;
}

void BoneScale::reset(Skeleton& skeleton) const {
    Bone& bone = skeleton.bones[target];
    bone.scale_x = bone.data.scale_x;
    bone.scale_y = bone.data.scale_y;
}

void BoneScale::blend(Skeleton& skeleton, Point from, Point to, float progress, Blend& how) const {
    Bone& bone = skeleton.bones[target];
    const Point keyed = Point{bone.data.scale_x, bone.data.scale_y}.scaled(mixed(from, to, progress));
    bone.scale_x = mixed_scale(bone.scale_x, keyed.x, how);
    bone.scale_y = mixed_scale(bone.scale_y, keyed.y, how);
}

void SlotColor::reset(Skeleton& skeleton) const {
    Slot& slot = skeleton.slots[target];
    slot.color = slot.data.color;
}

void SlotColor::blend(Skeleton& skeleton, const Color& from, const Color& to, float progress,
                      Blend& how) const {
    Color& color = skeleton.slots[target].color;
    const Color keyed = mixed(from, to, progress);
    color = how.weight == 1 ? keyed : mixed(color, keyed, how.weight);
}

void SlotAttachment::reset(Skeleton& skeleton) const {
    set(skeleton, skeleton.slots[target].data.attachment);
}

void SlotAttachment::set(Skeleton& skeleton, const String& name) const {
    skeleton.slots[target].setAttachment(skeleton.find_attachment(target, name));
}

void SlotDeform::reset(Skeleton& skeleton) const { skeleton.slots[target].deform.clear(); }

void SlotDeform::blend(Skeleton& skeleton, const Value& from, const Value& to, float progress,
                       Blend& how) const {
    Slot& slot = skeleton.slots[target];
    if (!deforms_as(slot, attachment)) return;

    slot.deform.resize(offset_count());
    for (float& offset : slot.deform) offset *= 1 - how.weight;
    add_offsets(from, (1 - progress) * how.weight, slot.deform);
    add_offsets(to, progress * how.weight, slot.deform);
}

void DrawOrder::reset(Skeleton& skeleton) const { skeleton.getDrawOrder() = skeleton.getSlots(); }

void DrawOrder::set(Skeleton& skeleton, const Value& moves) const {
    std::vector<Slot*>& order = skeleton.getDrawOrder().items;
    std::ranges::fill(order, nullptr);
    for (const auto [slot, place] : moves) order[place] = &skeleton.slots[slot];

    auto next_move = moves.begin();
    auto free_place = order.begin();
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        if (next_move != moves.end() && next_move->slot == slot) {
            ++next_move;
        } else {
            free_place = std::find(free_place, order.end(), nullptr);
            *free_place = &skeleton.slots[slot];
        }
    }
}

void IkControl::reset(Skeleton& skeleton) const { skeleton.ik_constraints[target].setToSetupPose(); }

void IkControl::blend(Skeleton& skeleton, const Value& from, const Value& to, float progress,
                      Blend& how) const {
    IkConstraint& posed = skeleton.ik_constraints[target];
    if (!how.leaving) {
        posed.bend_direction = from.bend_positive ? 1 : -1;
        posed.compress = from.compress;
        posed.stretch = from.stretch;
    }
    posed.mix = mixed(posed.mix, mixed(from.mix, to.mix, progress), how.weight);
    posed.softness = mixed(posed.softness, mixed(from.softness, to.softness, progress), how.weight);
}

}  // namespace spine
