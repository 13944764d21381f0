#include "models/spine/skeleton_check.h"

#include <algorithm>
#include <cmath>

namespace lvx::spine_files {

void SkeletonCheck::add_ik_constraint(const std::vector<std::size_t>& constrained) {
    require(constrained.size() == 1 || constrained.size() == 2);
    // The first bone turns in its parent's space, which the kit takes for granted.
    require(parented[constrained.front()]);
    ++ik_constraints;
}

std::size_t SkeletonCheck::add_skin(std::string_view name) {
    skin_list.push_back({std::string(name), {}});
    if (name == "default") default_skin = skin_list.size() - 1;
    return skin_list.size() - 1;
}

auto SkeletonCheck::add(std::size_t skin, std::size_t slot, std::string_view key, Attachment attachment)
    -> Attachment& {
    Attachment& added = attachments.emplace_back(attachment);
    skin_list[skin].attachments[{slot, std::string(key)}] = &added;
    return added;
}

auto SkeletonCheck::find(const Skin& skin, std::size_t slot, std::string_view key) const
    -> const Attachment* {
    const auto found = skin.attachments.find(std::pair(slot, std::string(key)));
    return found == skin.attachments.end() ? nullptr : found->second;
}

void SkeletonCheck::add_region(std::size_t skin, std::size_t slot, std::string_view key,
                               std::string_view path) {
    require(regions.contains(path));
    add(skin, slot, key, {Kind::region, std::nullopt});
}

void SkeletonCheck::add_mesh(std::size_t skin, std::size_t slot, std::string_view key, std::string_view path,
                             Shape shape, std::size_t picture_points,
                             const std::vector<std::size_t>& triangles) {
    require(picture_points == shape.vertices && triangles.size() % 3 == 0);
    for (const std::size_t corner : triangles) require(corner < shape.vertices);
    require(regions.contains(path));
    add(skin, slot, key, {Kind::mesh, shape});
}

void SkeletonCheck::add_linked_mesh(std::size_t skin, std::size_t slot, std::string_view key,
                                    std::string_view path, std::string_view of_skin,
                                    std::string_view parent) {
    require(regions.contains(path));
    Attachment& mesh = add(skin, slot, key, {Kind::mesh, std::nullopt});
    links.push_back({&mesh, slot, std::string(of_skin), std::string(parent)});
}

void SkeletonCheck::add_outline(std::size_t skin, std::size_t slot, std::string_view key, Shape shape) {
    add(skin, slot, key, {Kind::outline, shape});
}

void SkeletonCheck::add_path(std::size_t skin, std::size_t slot, std::string_view key, Shape shape,
                             bool closed, std::size_t lengths) {
    // One curve at least, and a length for each three vertices at most. The kit reads past the end of a path
    // that is shorter, or than its lengths.
    require(shape.vertices >= (closed ? 3u : 6u) && lengths <= shape.vertices / 3);
    add_outline(skin, slot, key, shape);
}

void SkeletonCheck::add_point(std::size_t skin, std::size_t slot, std::string_view key) {
    add(skin, slot, key, {Kind::point, std::nullopt});
}

void SkeletonCheck::link_meshes() {
    for (const Link& link : links) {
        const Skin* skin = nullptr;
        if (link.skin.empty()) {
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
    float last = 0;
    for (const float time : times) {
        require(time >= last && std::isfinite(time));
        last = time;
    }
}

std::size_t SkeletonCheck::deform_offsets(std::size_t skin, std::size_t slot, std::string_view key) const {
    const Attachment* const deformed = find(skin_list[skin], slot, key);
    require(deformed && (deformed->kind == Kind::mesh || deformed->kind == Kind::outline) && deformed->shape);
    return deformed->shape->points * 2;
}

void SkeletonCheck::check_moves(const std::vector<Move>& moves) const {
    std::set<std::size_t> moved, places;
    for (const Move& move : moves) {
        const long long place = static_cast<long long>(move.slot) + move.offset;
        require(place >= 0 && place < static_cast<long long>(slots));
        require(moved.insert(move.slot).second && places.insert(place).second);
    }
}

}  // namespace lvx::spine_files
