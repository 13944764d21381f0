#include "builder.h"

#include "kit_fault.h"

namespace spine {

Color to_color(std::uint32_t rgba) {
    const auto channel = [rgba](int shift) { return (rgba >> shift & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// Other versions use the same words for other things, and would play wrongly without a complaint.
void check_version(std::string_view version) { require(version.starts_with("3.8")); }

void Builder::add_ik_constraint(IkConstraintData constraint) {
    require(constraint.bones.size() == 1 || constraint.bones.size() == 2);
    // The first bone turns in its parent's space, which the kit takes for granted.
    require(data.bones[constraint.bones.front()].parent.has_value());
    data.ik_constraints.push_back(std::move(constraint));
}

Skin& Builder::add_skin(const String& name) {
    Skin& skin = data.skins.emplace_back(name);
    if (name.view() == "default") data.default_skin = &skin;
    return skin;
}

template <class Kind, class... Arguments>
Kind* Builder::add(Arguments&&... arguments) {
    data.attachments.push_back(std::make_unique<Kind>(std::forward<Arguments>(arguments)...));
    return static_cast<Kind*>(data.attachments.back().get());
}

AtlasRegion& Builder::region_at(const String& path) {
    AtlasRegion* const region = atlas.find_region(path.view());
    require(region);
    return *region;
}

Attachment* Builder::add_region(const String& path, const Placement& placement, Point size) {
    return add<RegionAttachment>(region_at(path), placement, size);
}

Attachment* Builder::add_mesh(const String& path, Shape shape) {
    require(shape.picture_points.size() == shape.vertex_count() && shape.triangles.size() % 3 == 0);
    for (const std::size_t corner : shape.triangles.items) require(corner < shape.vertex_count());
    return add<MeshAttachment>(region_at(path), std::make_shared<Shape>(std::move(shape)));
}

Attachment* Builder::add_outline(Shape shape) {
    return add<VertexAttachment>(std::make_shared<Shape>(std::move(shape)));
}

Attachment* Builder::add_path(Shape shape, bool closed, bool constant_speed, std::vector<float> lengths) {
    // One curve at least: two vertices with their control points, or one that a closed path joins to itself.
    // The kit reads past the end of a shorter path.
    require(shape.vertex_count() >= (closed ? 3u : 6u));
    // One length for each three vertices; those that a file leaves out are 0.
    require(lengths.size() <= shape.vertex_count() / 3);
    lengths.resize(shape.vertex_count() / 3);
    auto* const path = add<PathAttachment>(std::make_shared<Shape>(std::move(shape)));
    path->closed = closed;
    path->constant_speed = constant_speed;
    path->lengths = std::move(lengths);
    return path;
}

Attachment* Builder::add_point() { return add<Attachment>(); }

Attachment* Builder::add_linked_mesh(const String& path, std::size_t slot, const String& skin,
                                     const String& parent, bool inherits_deform) {
    links.push_back({add<MeshAttachment>(region_at(path), nullptr), slot, skin, parent, inherits_deform});
    return links.back().mesh;
}

void Builder::link_meshes() {
    for (const Link& link : links) {
        Skin* const skin = link.skin.view().empty() ? data.default_skin : data.findSkin(link.skin);
        require(skin);
        const auto* const parent = dynamic_cast<MeshAttachment*>(skin->getAttachment(link.slot, link.parent));
        require(parent && parent->shape);
        link.mesh->shape = parent->shape;
        if (link.inherits_deform) link.mesh->deforms_as = parent;
    }
}

void Builder::begin_animation(const String& name) {
    Animation& animation = data.animations.emplace_back();
    animation.name = name;
    data.animation_list.items.push_back(&animation);
}

void Builder::add_events(std::vector<Event> events) {
    if (events.empty()) return;
    add_times(events);
    data.animations.back().timelines.push_back(std::make_unique<EventTimeline>(std::move(events)));
}

DeformTimeline::Target Builder::deform_of(Skin& skin, std::size_t slot, const String& attachment) {
    const auto* const deformed = dynamic_cast<VertexAttachment*>(skin.getAttachment(slot, attachment));
    require(deformed);
    return {slot, deformed};
}

DrawOrderMove Builder::move_of(std::size_t slot, int offset) const {
    const long long place = static_cast<long long>(slot) + offset;
    require(place >= 0 && place < std::ssize(data.slots));
    return {slot, static_cast<std::size_t>(place)};
}

void Builder::check_value(const DeformTimeline::Target& target, const DeformRun& run) {
    const std::size_t count = target.attachment->shape->points.size() * 2;
    require(run.start <= count && run.offsets.size() <= count - run.start);
}

// No place and no slot may come twice. Leaves the moves in order of slot.
void Builder::check_value(std::size_t, std::vector<DrawOrderMove>& moves) {
    // The kit takes them in the order of their slots.
    kit_fault(std::ranges::adjacent_find(moves,
                                         [](const DrawOrderMove& move, const DrawOrderMove& next) {
                                             return move.slot > next.slot;
                                         }) != moves.end(),
              "a draw order whose slots are out of order");
    for (const auto field : {&DrawOrderMove::place, &DrawOrderMove::slot}) {
        std::ranges::sort(moves, {}, field);
        require(std::ranges::adjacent_find(moves, {}, field) == moves.end());
    }
}

SkeletonData* Builder::finish() {
    require(!data.bones.empty());
    return owned.release();
}

}  // namespace spine
