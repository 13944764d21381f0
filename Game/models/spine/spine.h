#pragma once

#include "models/spine/event_records.h"
#include "models/spine/rig.h"
#include "render/sprite.h"

namespace lvx {

// Seconds of cross-fade: between the animations of skeletons that are loaded later, and into an empty track.
inline float spine_mix_time = 0.1f;

// A Spine skeleton as a sprite. Without a loaded skeleton it does nothing and its queries answer nothing.
// Unknown names, and tracks outside 0 to 255, are ignored.
class Spine final : public Sprite {
public:
    // Unlike other sprites, it keeps its settings.
    void init(Viewport* new_viewport);
    void dispose() override;

    // Throws when it fails, and then leaves no skeleton.
    void load(std::string_view atlas_path, std::string_view skeleton_path);

    // One step of 1/60 s. Nothing else advances the animation, or makes a change of the pose show.
    void update();

    void set_animation(int track, std::string_view name, bool loop);
    void set_animation_alpha(int track, float alpha);
    void clear_animation(int track);
    void set_skin(std::span<const std::string> names);
    spine::Bone* find_bone(std::string_view name);

    // Whether it has fired since it was last asked without `keep`.
    bool event_triggered(int track, std::string_view name, bool keep);

    // The values of the last firing.
    int event_int(int track, std::string_view name) const;
    float event_float(int track, std::string_view name) const;
    const char* event_string(int track, std::string_view name) const;

    bool draws_itself() const override { return true; }
    bool uses_depth() const override { return true; }
    void draw(Batch& batch) override;

    // The skeleton's own. The sprite's stay at their defaults, so that y plays no part in the draw order.
    int skeleton_x = 0;  // right of the screen's centre
    int skeleton_y = 0;  // below it
    float skeleton_zoom_x = 1;
    float skeleton_zoom_y = 1;
    int skeleton_opacity = 255;

private:
    bool has_track(int track) const;
    SpineEventRecord* event_record(int track, std::string_view name) const;

    std::unique_ptr<Rig> rig;
};

}  // namespace lvx
