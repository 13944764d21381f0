// Puts skeleton data together for either reader, and checks what the two formats have in common.
// Everything here throws BadFile for data that makes no sense.
#pragma once

#include <cstdint>

#include "bad_file.h"
#include "timelines.h"

namespace spine {

// From 0xRRGGBBAA.
Color to_color(std::uint32_t rgba);

void check_version(std::string_view version);

class Builder {
public:
    explicit Builder(Atlas& atlas) : atlas(atlas) {}

    void add_ik_constraint(IkConstraintData constraint);
    Skin& add_skin(const String& name);

    // Attachments, which the data owns. `path` names a picture of the atlas.
    Attachment* add_region(const String& path, const Placement& placement, Point size);
    Attachment* add_mesh(const String& path, Shape shape);
    Attachment* add_outline(Shape shape);
    Attachment* add_path(Shape shape, bool closed, bool constant_speed, std::vector<float> lengths);
    Attachment* add_point();

    // The parent may be in a skin that comes later, so `link_meshes` follows the last skin.
    Attachment* add_linked_mesh(const String& path, std::size_t slot, const String& skin,
                                const String& parent, bool inherits_deform);
    void link_meshes();

    // Timelines and events go to the animation that was begun last. Each timeline has a key at least.
    void begin_animation(const String& name);
    void add_events(std::vector<Event> events);

    template <class Kind>
    void add_timeline(typename Kind::Target target, Keys<typename Kind::Value> keys) {
        if (keys.empty()) return;
        add_times(keys);
        for (auto& key : keys) check_value(target, key.value);
        data.animations.back().timelines.push_back(std::make_unique<Kind>(target, std::move(keys)));
    }

    static DeformTimeline::Target deform_of(Skin& skin, std::size_t slot, const String& attachment);
    DrawOrderMove move_of(std::size_t slot, int offset) const;

    // Hands the data over to the caller.
    SkeletonData* finish();

private:
    struct Link {
        MeshAttachment* mesh;
        std::size_t slot;
        String skin;
        String parent;
        bool inherits_deform;
    };

    template <class Kind, class... Arguments>
    Kind* add(Arguments&&... arguments);
    AtlasRegion& region_at(const String& path);

    template <class Timed>
    void add_times(const std::vector<Timed>& keys) {
        float last = 0;
        for (const Timed& key : keys) {
            require(key.time >= last && std::isfinite(key.time));
            last = key.time;
        }
        Animation& animation = data.animations.back();
        animation.duration = std::max(animation.duration, last);
    }

    static void check_value(const auto&, const auto&) {}
    static void check_value(const DeformTimeline::Target& target, const DeformRun& run);
    static void check_value(std::size_t, std::vector<DrawOrderMove>& moves);

    Atlas& atlas;
    std::unique_ptr<SkeletonData> owned = std::make_unique<SkeletonData>();
    std::vector<Link> links;

public:
    SkeletonData& data = *owned;
};

}  // namespace spine
