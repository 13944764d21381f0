// What the two skeleton formats have in common, checked as the kit would use it. The kit trusts its files: an
// index out of range, a cut file or a mesh that names a corner it lacks makes it read and write out of
// bounds. So every file is read through these checks before it is handed to the kit.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lvx::spine_files {

// Thrown by a check, and caught where the file is first read.
struct Refused {};

inline void require(bool condition) {
    if (!condition) throw Refused();
}

// The pictures of an atlas.
using RegionNames = std::set<std::string, std::less<>>;

// The number of points of a mesh or an outline: one for each vertex, or for each weight of a weighted one.
struct Shape {
    std::size_t vertices = 0;
    std::size_t points = 0;
};

class SkeletonCheck {
public:
    explicit SkeletonCheck(const RegionNames& regions) : regions(regions) {}

    void add_bone(bool has_parent) {
        ++bones;
        parented.push_back(has_parent);
    }
    void add_slot() { ++slots; }
    void add_ik_constraint(const std::vector<std::size_t>& constrained);

    // Answers the skin's number.
    std::size_t add_skin(std::string_view name);

    // Attachments go into a skin under a slot and a key, over any that is there.
    void add_region(std::size_t skin, std::size_t slot, std::string_view key, std::string_view path);
    void add_mesh(std::size_t skin, std::size_t slot, std::string_view key, std::string_view path,
                  Shape shape, std::size_t picture_points, const std::vector<std::size_t>& triangles);
    void add_linked_mesh(std::size_t skin, std::size_t slot, std::string_view key, std::string_view path,
                         std::string_view of_skin, std::string_view parent);
    void add_outline(std::size_t skin, std::size_t slot, std::string_view key, Shape shape);
    void add_path(std::size_t skin, std::size_t slot, std::string_view key, Shape shape, bool closed,
                  std::size_t lengths);
    void add_point(std::size_t skin, std::size_t slot, std::string_view key);

    // After the last skin: every linked mesh must find its parent.
    void link_meshes();

    // The keys of one timeline, in order of time.
    void check_times(const std::vector<float>& times) const;

    // The deform timelines of this skin, slot and attachment: each run of offsets must fit its points.
    std::size_t deform_offsets(std::size_t skin, std::size_t slot, std::string_view key) const;

    // One key of a draw-order timeline: where each slot goes. No place and no slot may come twice.
    struct Move {
        std::size_t slot;
        long long offset;
    };
    void check_moves(const std::vector<Move>& moves) const;

    void finish() const { require(bones > 0); }

    std::size_t bones = 0;
    std::size_t slots = 0;
    std::size_t ik_constraints = 0;
    std::size_t skins() const { return skin_list.size(); }

private:
    enum class Kind { region, mesh, outline, point };

    struct Attachment {
        Kind kind;
        std::optional<Shape> shape;  // a linked mesh has its parent's, once it is linked
    };

    struct Skin {
        std::string name;
        std::map<std::pair<std::size_t, std::string>, const Attachment*, std::less<>> attachments;
    };

    struct Link {
        Attachment* mesh;
        std::size_t slot;
        std::string skin;
        std::string parent;
    };

    Attachment& add(std::size_t skin, std::size_t slot, std::string_view key, Attachment attachment);
    const Attachment* find(const Skin& skin, std::size_t slot, std::string_view key) const;

    const RegionNames& regions;
    std::vector<bool> parented;  // for each bone
    std::deque<Attachment> attachments;
    std::deque<Skin> skin_list;
    std::optional<std::size_t> default_skin;
    std::vector<Link> links;
};

}  // namespace lvx::spine_files
