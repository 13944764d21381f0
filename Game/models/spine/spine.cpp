/*
 * Drives one Rig on behalf of a sprite. Position and zoom are plain fields that reach the skeleton
 * only in update(), which then advances the animation and works out the pose. The animation calls
 * change the rig's animation state, and the event queries read records looked up by that state, a
 * track and a name.
 */
#include "models/spine/spine.h"

#include "models/spine/kit_text.h"

namespace lvx {
namespace {

constexpr float seconds_per_update = 1.0f / 60;

// The kit makes room for every track up to the one asked for.
constexpr int last_track = 255;

}  // namespace

void Spine::init(Viewport* new_viewport) {
    disposed = false;
    visible = true;
    set_viewport(new_viewport);
}

void Spine::dispose() {
    Sprite::dispose();
    rig.reset();
}

void Spine::load(std::string_view atlas_path, std::string_view skeleton_path) {
    // Dropped first, because a constructor that throws never reaches the assignment and the old
    // rig would stay.
    rig.reset();
    rig = std::make_unique<Rig>(atlas_path, skeleton_path, spine_mix_time);
    update();
}

void Spine::update() {
    if (!rig) return;
    spine::Skeleton& skeleton = rig->skeleton();
    skeleton.setScaleX(skeleton_zoom_x);
    skeleton.setScaleY(skeleton_zoom_y);
    skeleton.setX(static_cast<float>(skeleton_x));
    // The kit's y grows upwards, so a skeleton_y of 100 becomes -100.
    skeleton.setY(-static_cast<float>(skeleton_y));
    rig->state().update(seconds_per_update);
    rig->state().apply(skeleton);
    // Comes last: apply() sets the bones' local pose, and this derives their world transforms from
    // it.
    skeleton.updateWorldTransform();
}

bool Spine::has_track(int track) const { return rig && track >= 0 && track <= last_track; }

void Spine::set_animation(int track, std::string_view name, bool loop) {
    const spine::String animation = to_kit(name);
    // has_track() also tests for a rig, so it must come before rig->data().
    if (!has_track(track) || !rig->data().findAnimation(animation)) return;
    rig->state().setAnimation(track, animation, loop);
    // Fades the track out after a single run; otherwise it would hold the last pose.
    if (!loop) rig->state().addEmptyAnimation(track, spine_mix_time, 0);
}

void Spine::set_animation_alpha(int track, float alpha) {
    if (!has_track(track)) return;
    spine::Vector<spine::TrackEntry*>& entries = rig->state().getTracks();
    // The list may be shorter than the track number, or hold null for an idle track.
    if (static_cast<std::size_t>(track) < entries.size() && entries[track]) entries[track]->setAlpha(alpha);
}

void Spine::clear_animation(int track) {
    // Fades instead of cutting: 0.1 s takes about 6 updates.
    if (has_track(track)) rig->state().setEmptyAnimation(track, spine_mix_time);
}

void Spine::set_skin(std::span<const std::string> names) {
    if (rig) rig->set_skin(names);
}

// The bone belongs to the rig, so the pointer dies with the next load() or dispose().
spine::Bone* Spine::find_bone(std::string_view name) {
    return rig ? rig->skeleton().findBone(to_kit(name)) : nullptr;
}

SpineEventRecord* Spine::event_record(int track, std::string_view name) const {
    return rig ? find_event_record(&rig->state(), track, name) : nullptr;
}

bool Spine::event_triggered(int track, std::string_view name, bool keep) {
    SpineEventRecord* const record = event_record(track, name);
    if (!record || !record->triggered) return false;
    // The flag is true here, so storing `keep` either leaves it set or clears it.
    record->triggered = keep;
    return true;
}

int Spine::event_int(int track, std::string_view name) const {
    const SpineEventRecord* const record = event_record(track, name);
    return record ? record->int_value : 0;
}

float Spine::event_float(int track, std::string_view name) const {
    const SpineEventRecord* const record = event_record(track, name);
    return record ? record->float_value : 0;
}

const char* Spine::event_string(int track, std::string_view name) const {
    const SpineEventRecord* const record = event_record(track, name);
    return record ? record->string_value.c_str() : "";
}

}  // namespace lvx
