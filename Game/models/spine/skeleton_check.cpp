#include "models/spine/skeleton_check.h"

#include <algorithm>
#include <cmath>

namespace lvx::spine_files {

float check_angle(float degrees) {
    require(std::abs(degrees) <= 1e6f);
    return degrees;
}

float check_mix(float mix) {
    require(std::abs(mix) <= 1);
    return mix;
}

float check_curve_height(float height) {
    require(std::abs(height) <= 100);
    return height;
}

void SkeletonCheck::add_bone(Key name, bool has_parent) {
    require(name && !name->empty());
    ++bones;
    parented.push_back(has_parent);
}

void SkeletonCheck::add_slot(Key name) {
    require(name && !name->empty());
    ++slots;
}

void SkeletonCheck::add_ik_constraint(const std::vector<std::size_t>& constrained) {
    require(constrained.size() == 1 || constrained.size() == 2);
    // The first bone turns in its parent's space, which the kit takes for granted.
    require(parented[constrained.front()]);
    ++ik_constraints;
}

void SkeletonCheck::add_transform_constraint(const std::vector<std::size_t>& constrained, bool local) {
    // The kit orders a local constraint's bones after their parents.
    if (local) {
        for (const std::size_t bone : constrained) require(parented[bone]);
    }
}

void SkeletonCheck::add_path_constraint(const std::vector<std::size_t>& constrained, bool tangents) {
    // Along tangents, the kit counts the spaces between bones from one less than their number.
    require(!constrained.empty() || !tangents);
}

std::size_t SkeletonCheck::add_skin(Key name) {
    require(name && !name->empty());
    skin_list.push_back({name, {}});
    if (name == "default") default_skin = skin_list.size() - 1;
    return skin_list.size() - 1;
}

std::size_t SkeletonCheck::add_default_skin() { return add_skin("default"); }

auto SkeletonCheck::add(std::size_t skin, std::size_t slot, Key key, Attachment attachment) -> Attachment& {
    Attachment& added = attachments.emplace_back(attachment);
    skin_list[skin].attachments[{slot, own(key)}] = &added;
    return added;
}

auto SkeletonCheck::find(const Skin& skin, std::size_t slot, Key key) const -> const Attachment* {
    const auto found = skin.attachments.find(std::pair(slot, own(key)));
    return found == skin.attachments.end() ? nullptr : found->second;
}

void SkeletonCheck::add_region(std::size_t skin, std::size_t slot, Key key, std::string_view path) {
    require(regions.contains(path));
    add(skin, slot, key, {Kind::region, std::nullopt});
}

void SkeletonCheck::add_mesh(std::size_t skin, std::size_t slot, Key key, std::string_view path, Shape shape,
                             std::size_t picture_points, const std::vector<std::size_t>& triangles,
                             std::size_t hull) {
    require(picture_points == shape.vertices && triangles.size() % 3 == 0);
    for (const std::size_t corner : triangles) require(corner < shape.vertices);
    // The kit keeps the hull's length as a count of numbers, twice that of points, in an int.
    require(hull < 1u << 30);
    require(regions.contains(path));
    add(skin, slot, key, {Kind::mesh, shape});
}

void SkeletonCheck::add_linked_mesh(std::size_t skin, std::size_t slot, Key key, std::string_view path,
                                    Key of_skin, Key parent) {
    require(regions.contains(path));
    Attachment& mesh = add(skin, slot, key, {Kind::mesh, std::nullopt});
    links.push_back({&mesh, slot, of_skin, parent});
}

void SkeletonCheck::add_outline(std::size_t skin, std::size_t slot, Key key, Shape shape) {
    add(skin, slot, key, {Kind::outline, shape});
}

void SkeletonCheck::add_path(std::size_t skin, std::size_t slot, Key key, Shape shape, bool closed,
                             bool constant_speed, const std::vector<float>& lengths) {
    // One curve at least, and a length for each three vertices at most. The kit reads past the end of a path
    // that is shorter, or than its lengths.
    const std::size_t curves = shape.vertices / 3;
    require(shape.vertices >= (closed ? 3u : 6u) && lengths.size() <= curves);
    // Along the lengths of a closed path, the kit looks for the first that reaches a position taken modulo
    // the whole length, the last. A negative one is never reached, and the kit reads on past them. Those that
    // the file leaves out are 0.
    if (closed && !constant_speed) require(!(curves <= lengths.size() && lengths[curves - 1] < 0));
    add_outline(skin, slot, key, shape);
}

void SkeletonCheck::add_point(std::size_t skin, std::size_t slot, Key key) {
    add(skin, slot, key, {Kind::point, std::nullopt});
}

void SkeletonCheck::link_meshes() {
    for (const Link& link : links) {
        const Skin* skin = nullptr;
        if (!link.skin) {
            if (default_skin) skin = &skin_list[*default_skin];
        } else {
            const auto found = std::ranges::find(skin_list, link.skin, &Skin::name);
            if (found != skin_list.end()) skin = &*found;
        }
        require(skin);
        const Attachment* const parent = find(*skin, link.slot, link.parent);
        require(parent && parent->kind == Kind::mesh && parent->shape);
        link.mesh->shape = parent->shape;
    }
}

void SkeletonCheck::check_times(const std::vector<float>& times) const {
    require(!times.empty());
    float last = 0;
    for (const float time : times) {
        require(time >= last && std::isfinite(time));
        last = time;
    }
}

std::size_t SkeletonCheck::deform_offsets(std::size_t skin, std::size_t slot, Key key) const {
    const Attachment* const deformed = find(skin_list[skin], slot, key);
    require(deformed && (deformed->kind == Kind::mesh || deformed->kind == Kind::outline) && deformed->shape);
    return deformed->shape->points * 2;
}

void SkeletonCheck::check_moves(const std::vector<Move>& moves) const {
    std::set<long long> places;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        require(i == 0 || moves[i].slot > moves[i - 1].slot);
        const long long place = static_cast<long long>(moves[i].slot) + moves[i].offset;
        require(place >= 0 && place < static_cast<long long>(slots));
        require(places.insert(place).second);
    }
}

}  // namespace lvx::spine_files
