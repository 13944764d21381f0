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

#include "models/spine_format/malformed.h"

namespace lvx::spine_files {

// Thrown by a check, and caught where the file is first read.
using Refused = spine_format::Malformed;
using spine_format::require;

// An attachment's key, or the name of what a linked mesh refers to. A binary file may give no name, which the
// kit tells apart from an empty one.
using Key = std::optional<std::string_view>;

// The kit brings a turn within half a turn by way of an int of whole turns times 360, which an angle of some
// six million turns overflows; constraints add angles up, times their mixes. These bounds leave every
// editor's export far inside, and what they add up to too, but for long chains of constraints that each turn
// the next.
float check_angle(float degrees);
float check_mix(float mix);
// A Bézier curve's handle, whose height scales the step from one key's value to the next.
float check_curve_height(float height);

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

    // The kit's debug build stops at an empty name of a bone, a slot or a skin.
    void add_bone(Key name, bool has_parent);
    void add_slot(Key name);
    void add_ik_constraint(const std::vector<std::size_t>& constrained);
    void add_transform_constraint(const std::vector<std::size_t>& constrained, bool local);
    void add_path_constraint(const std::vector<std::size_t>& constrained, bool tangents);

    // Answers the skin's number. The default skin is named by the format, not by the file.
    std::size_t add_skin(Key name);
    std::size_t add_default_skin();

    // Attachments go into a skin under a slot and a key, over any that is there.
    void add_region(std::size_t skin, std::size_t slot, Key key, std::string_view path);
    void add_mesh(std::size_t skin, std::size_t slot, Key key, std::string_view path, Shape shape,
                  std::size_t picture_points, const std::vector<std::size_t>& triangles, std::size_t hull);
    void add_linked_mesh(std::size_t skin, std::size_t slot, Key key, std::string_view path, Key of_skin,
                         Key parent);
    void add_outline(std::size_t skin, std::size_t slot, Key key, Shape shape);
    // `lengths` as the file gives them, for each three vertices at most.
    void add_path(std::size_t skin, std::size_t slot, Key key, Shape shape, bool closed, bool constant_speed,
                  const std::vector<float>& lengths);
    void add_point(std::size_t skin, std::size_t slot, Key key);

    // After the last skin: every linked mesh must find its parent.
    void link_meshes();

    // The keys of one timeline, in order of time. The kit takes a timeline to have a key at least.
    void check_times(const std::vector<float>& times) const;

    // The deform timelines of this skin, slot and attachment: each run of offsets must fit its points.
    std::size_t deform_offsets(std::size_t skin, std::size_t slot, Key key) const;

    // One key of a draw-order timeline: where each slot goes. The kit takes the slots in increasing order,
    // and no place may come twice.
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

    using OwnKey = std::optional<std::string>;

    struct Skin {
        Key name;
        std::map<std::pair<std::size_t, OwnKey>, const Attachment*> attachments;
    };

    struct Link {
        Attachment* mesh;
        std::size_t slot;
        Key skin;  // none for the default skin
        Key parent;
    };

    static OwnKey own(Key key) { return key ? OwnKey(*key) : std::nullopt; }
    Attachment& add(std::size_t skin, std::size_t slot, Key key, Attachment attachment);
    const Attachment* find(const Skin& skin, std::size_t slot, Key key) const;

    const RegionNames& regions;
    std::vector<bool> parented;  // for each bone
    std::deque<Attachment> attachments;
    std::deque<Skin> skin_list;
    std::optional<std::size_t> default_skin;
    std::vector<Link> links;
};

}  // namespace lvx::spine_files
