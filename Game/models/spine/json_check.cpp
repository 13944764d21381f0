/*
 * Parses a JSON skeleton and holds it to the rules of `SkeletonCheck`, as the check of the binary
 * form does. `run` passes the checker itself to `read_sections`, which calls its public readers
 * section by section. Each reader enters its names in a `Names` table, and later references are
 * looked up there, so a name must be added before it is used. An argument to `real`, `integer`,
 * `flag` or `text` is the value of an absent member; many of these calls are made just for the
 * check, and their results are dropped. A broken rule throws `Refused`, which becomes false at the
 * end.
 */
#include <algorithm>
#include <map>

#include "models/spine/file_check.h"
#include "models/spine_format/json_sections.h"
#include "models/spine_format/json_value.h"
#include "models/spine_format/names.h"

namespace lvx::spine_files {
namespace {

using Value = const spine_format::JsonValue&;
using spine_format::Names;

// One of the words; the first for an absent member.
void check_choice(Value word, std::initializer_list<std::string_view> words) {
    require(!word || std::ranges::find(words, word.text()) != words.end());
}

// The fallback is the value of an absent member: 0 for a position, 1 for a scale, 32 for a
// picture's size.
void check_point(Value x, Value y, float fallback = 0) {
    x.real(fallback);
    y.real(fallback);
}

// Pairs of numbers; answers how many.
std::size_t check_points(Value list) {
    const auto& numbers = list.items();
    // An odd count would leave the last x without a y.
    require(numbers.size() % 2 == 0);
    for (Value number : numbers) number.real();
    return numbers.size() / 2;
}

void check_placement(Value json) {
    check_point(json["x"], json["y"]);
    check_angle(json["rotation"].real(0));
    check_point(json["scaleX"], json["scaleY"], 1);
    check_angle(json["shearX"].real(0));
    check_angle(json["shearY"].real(0));
}

// Used for the constraint itself and, passed as a function, for each key of its timeline.
void check_ik_settings(Value json) {
    check_mix(json["mix"].real(1));
    json["softness"].real(0);
    json["bendPositive"].flag(true);
    json["compress"].flag(false);
    json["stretch"].flag(false);
}

void check_transform_mixes(Value json) {
    check_mix(json["rotateMix"].real(1));
    json["translateMix"].real(1);
    json["scaleMix"].real(1);
    check_mix(json["shearMix"].real(1));
}

void check_event_values(Value json) {
    json["int"].integer(0);
    json["float"].real(0);
    json["string"].text("");
}

void check_curve(Value key) {
    Value first = key["curve"];
    // The member `curve` is either a word or the first of four numbers, the others being `c2`,
    // `c3` and `c4`. An absent one is linear.
    if (!first || first.is_text()) return check_choice(first, {"linear", "stepped"});
    first.real();
    // The second and the fourth number are heights and have a limit of their own; the first and
    // the third are times.
    check_curve_height(key["c2"].real(0));
    key["c3"].real(1);
    check_curve_height(key["c4"].real(1));
}

// Goes through the document as the kit's reader does.
class JsonCheck {
public:
    explicit JsonCheck(const RegionNames& regions) : check(regions) {}

    void run(Value root) {
        // A file that gives no version passes as 3.8.
        require(root["skeleton"]["spine"].text("3.8").starts_with("3.8"));
        spine_format::read_sections(root, *this);
        check.finish();
    }

    // The sections, in their order.
    void link_meshes() { check.link_meshes(); }
    void read_bone(Value json) {
        const std::string_view name = json["name"].text();
        // The lookup comes before the bone's own name is added, so a parent must stand earlier in
        // the file and a bone cannot be its own parent.
        if (Value parent = json["parent"]) bones[parent];
        check_placement(json);
        json["length"].real(0);
        check_choice(json["transform"], {"normal", "onlyTranslation", "noRotationOrReflection", "noScale",
                                         "noScaleOrReflection"});
        json["skin"].flag(false);
        if (Value hex = json["color"]) hex.color();
        bones.add(name);
        check.add_bone(name, bool(json["parent"]));
    }

    void read_slot(Value json) {
        const std::string_view name = json["name"].text();
        slots.add(name);
        bones[json["bone"]];
        if (Value hex = json["color"]) hex.color();
        // The dark colour has six digits, with no alpha.
        if (Value dark = json["dark"]) dark.color(6);
        json["attachment"].text_or_none();
        check_choice(json["blend"], {"normal", "additive", "multiply", "screen"});
        check.add_slot(name);
    }

    // The fields that every kind of constraint has. Answers the bones, which the kit takes for granted.
    std::vector<std::size_t> read_constraint(Value json, Names& kind) {
        // `kind` is the table for this sort of constraint, in which skins and animations look the
        // name up later.
        kind.add(json["name"].text());
        json["order"].integer(0);
        json["skin"].flag(false);
        std::vector<std::size_t> constrained;
        for (Value bone : json["bones"].required().items()) constrained.push_back(bones[bone]);
        return constrained;
    }

    void read_ik_constraint(Value json) {
        const std::vector<std::size_t> constrained = read_constraint(json, ik_constraints);
        bones[json["target"]];
        check_ik_settings(json);
        json["uniform"].flag(false);
        check.add_ik_constraint(constrained);
    }

    void read_transform_constraint(Value json) {
        const std::vector<std::size_t> constrained = read_constraint(json, transforms);
        bones[json["target"]];
        const bool local = json["local"].flag(false);
        json["relative"].flag(false);
        check_angle(json["rotation"].real(0));
        for (const char* const offset : {"x", "y", "scaleX", "scaleY"}) json[offset].real(0);
        check_angle(json["shearY"].real(0));
        check_transform_mixes(json);
        check.add_transform_constraint(constrained, local);
    }

    void read_path_constraint(Value json) {
        const std::vector<std::size_t> constrained = read_constraint(json, paths);
        // A path constraint follows a slot, where the path is attached; the other two kinds have a
        // bone as their target.
        slots[json["target"]];
        check_choice(json["positionMode"], {"percent", "fixed"});
        check_choice(json["spacingMode"], {"length", "fixed", "percent"});
        check_choice(json["rotateMode"], {"tangent", "chain", "chainScale"});
        check_angle(json["rotation"].real(0));
        json["position"].real(0);
        json["spacing"].real(0);
        json["rotateMix"].real(1);
        json["translateMix"].real(1);
        // The fallback must agree with the first word of the choice above, so that an absent mode
        // counts as tangent in both places.
        check.add_path_constraint(constrained, json["rotateMode"].text("tangent") == "tangent");
    }

    void read_skin(Value json) {
        skins.add(json["name"].text());
        const std::size_t skin = check.add_skin(json["name"].text());
        // The looked-up numbers are not needed, only the refusal of an unknown name. These four
        // lists may be absent, while the attachments may not.
        for (Value bone : json["bones"].items()) bones[bone];
        for (Value name : json["ik"].items()) ik_constraints[name];
        for (Value name : json["transform"].items()) transforms[name];
        for (Value name : json["path"].items()) paths[name];
        for (Value entries : json["attachments"].required().items()) {
            const std::size_t slot = slots[entries.key()];
            for (Value entry : entries.items()) read_attachment(skin, slot, entry);
        }
    }

    void read_attachment(std::size_t skin, std::size_t slot, Value json) {
        const std::string_view type = json["type"].text("region");
        // The path falls back on the name, and the name on the key. An entry "head" with the name
        // "head-blue" and no path looks for the picture "head-blue".
        const std::string_view path = json["path"].text(json["name"].text(json.key()));
        const std::string_view key = json.key();
        if (Value hex = json["color"]) hex.color();
        if (type == "region") {
            check_placement(json);
            check_point(json["width"], json["height"], 32);
            return check.add_region(skin, slot, key, path);
        }
        if (type == "mesh" || type == "linkedmesh") {
            // The parent decides, not the word: a mesh of either type with a parent is linked, and
            // one without is read in full.
            if (!json["parent"].text_or_none()) return read_mesh(skin, slot, key, path, json);
            const Key of_skin = json["skin"].text_or_none();
            const Key parent = json["parent"].text_or_none();
            json["deform"].flag(true);
            return check.add_linked_mesh(skin, slot, key, path, of_skin, parent);
        }
        if (type == "point") return check.add_point(skin, slot, key);
        if (type == "path") {
            const Shape shape = vertices(json["vertices"], json["vertexCount"].integer(0));
            std::vector<float> lengths;
            for (Value length : json["lengths"].required().items()) lengths.push_back(length.real());
            const bool closed = json["closed"].flag(false);
            const bool constant_speed = json["constantSpeed"].flag(true);
            return check.add_path(skin, slot, key, shape, closed, constant_speed, lengths);
        }
        // All other types have returned by now, so an unknown word is refused here.
        require(type == "boundingbox" || type == "clipping");
        check.add_outline(skin, slot, key, vertices(json["vertices"], json["vertexCount"].integer(0)));
    }

    void read_mesh(std::size_t skin, std::size_t slot, std::string_view key, std::string_view path,
                   Value json) {
        // The number of picture points is also the number of vertices that the mesh must have.
        const std::size_t picture_points = check_points(json["uvs"].required());
        const Shape shape = vertices(json["vertices"], picture_points);
        std::vector<std::size_t> triangles;
        // A corner must fit in 16 bits, as in the binary form. `add_mesh` gets the corners
        // together with the shape that they refer to.
        for (Value corner : json["triangles"].required().items()) triangles.push_back(corner.index(1 << 16));
        const int hull = json["hull"].integer(0);
        require(hull >= 0);
        check.add_mesh(skin, slot, key, path, shape, picture_points, triangles, hull);
    }

    // Two numbers for each vertex; or, for each, a count and then bone, x, y and weight that many times.
    // The kit reads them all as floats, the counts and the bones too.
    Shape vertices(Value list, std::size_t count) {
        const auto& numbers = list.required().items();
        // A negative `vertexCount` arrives here as a huge unsigned number and is refused. The
        // limit also keeps `count * 2` from wrapping.
        require(count < 1u << 30);
        // Exactly two numbers for each vertex means that there are no weights: 4 vertices with 8
        // numbers. Any other length is read as weighted.
        if (numbers.size() == count * 2) return {count, check_points(list)};

        Shape shape;
        for (auto next = numbers.begin(); next != numbers.end(); ++shape.vertices) {
            // `room` is how many groups of four fit after the count, and no larger count is
            // accepted, so `next` cannot pass the end. In a list of 14 numbers with the counts 1
            // and 2, the first vertex has room for 3 groups and takes 1; the second starts at
            // place 5, has room for 2 and takes both. That makes 2 vertices and 3 points.
            const std::size_t room = (numbers.end() - next - 1) / 4;
            // `next` steps past the count before the first group is read, so `next[0]` is the
            // bone.
            for (std::size_t left = next++->index_of_real(room + 1); left > 0; --left, next += 4) {
                next[1].real();
                next[2].real();
                next[0].index_of_real(check.bones);
                next[3].real();
                ++shape.points;
            }
        }
        // The list sets its own number of vertices, which must match the one that the caller was
        // told.
        require(shape.vertices == count);
        return shape;
    }

    void read_event(Value json) {
        events.add(json.key());
        check_event_values(json);
    }

    void read_animation(Value json) {
        for (Value slot : json["slots"].items()) {
            for (Value keys : slot.items()) read_slot_timeline(slots[slot.key()], keys);
        }
        for (Value bone : json["bones"].items()) {
            for (Value keys : bone.items()) read_bone_timeline(bones[bone.key()], keys);
        }
        for (Value keys : json["ik"].items()) {
            // Looked up just to refuse a timeline for an unknown constraint.
            ik_constraints[keys.key()];
            read_keys(keys, check_ik_settings);
        }
        for (Value keys : json["transform"].items()) {
            transforms[keys.key()];
            read_keys(keys, check_transform_mixes);
        }
        for (Value path : either(json["path"], json["paths"]).items()) {
            for (Value keys : path.items()) read_path_timeline(paths[path.key()], keys);
        }
        // The number of the skin goes on to `deform_offsets`, which finds the attachment by skin,
        // slot and name.
        for (Value skin : json["deform"].items()) read_deform_timelines(skins[skin.key()], skin);
        if (Value keys = json["drawOrder"]) read_keys<false>(keys, [&](Value key) { read_moves(key); });

        if (Value keys = json["events"]) {
            std::vector<float> times;
            for (Value key : keys.items()) {
                // A key may only fire an event that the file has declared.
                events[key["name"]];
                times.push_back(key["time"].real(0));
                check_event_values(key);
            }
            check.check_times(times);
        }
    }

private:
    // For the members that have two spellings.
    static Value either(Value first, Value second) { return first ? first : second; }

    // The kit reads a curve from every key of a timeline that has them, the last too, where there is no room
    // for it.
    template <bool curved = true, class ReadValue>
    void read_keys(Value list, ReadValue read_value) {
        std::vector<float> times;
        const auto& keys = list.items();
        for (Value key : keys) {
            times.push_back(key["time"].real(0));
            read_value(key);
            check_curve(key);
            // `key` refers to the element itself, so comparing addresses finds the last one. With
            // three keys the first two may have a curve and the third may not. Timelines that
            // switch, made with `curved` false, are exempt.
            require(!curved || &key != &keys.back() || !key["curve"]);
        }
        check.check_times(times);
    }

    void read_slot_timeline(std::size_t, Value keys) {
        const std::string_view type = keys.key();
        if (type == "attachment") {
            // The member must be there even if it names no attachment.
            return read_keys<false>(keys, [](Value key) { key["name"].required().text_or_none(); });
        }
        if (type == "color") return read_keys(keys, [&](Value key) { key["color"].color(); });
        // The type is a member's name in the document, so a word that none of the branches knows
        // is refused.
        require(type == "twoColor");
        read_keys(keys, [&](Value key) {
            key["light"].color();
            key["dark"].color(6);
        });
    }

    void read_bone_timeline(std::size_t, Value keys) {
        const std::string_view type = keys.key();
        if (type == "translate" || type == "scale") {
            // An absent scale is 1, which changes nothing, as 0 does for a translation.
            return read_keys(keys,
                             [&](Value key) { check_point(key["x"], key["y"], type == "scale" ? 1 : 0); });
        }
        if (type == "shear") {
            return read_keys(keys, [](Value key) {
                check_angle(key["x"].real(0));
                check_angle(key["y"].real(0));
            });
        }
        require(type == "rotate");
        read_keys(keys, [](Value key) { check_angle(key["angle"].real(0)); });
    }

    void read_path_timeline(std::size_t, Value keys) {
        const std::string_view type = keys.key();
        if (type == "position" || type == "spacing") {
            // The value has the same name as its timeline, so `type` finds it.
            return read_keys(keys, [&](Value key) { key[type].real(0); });
        }
        require(type == "mix");
        read_keys(keys, [](Value key) {
            key["rotateMix"].real(1);
            key["translateMix"].real(1);
        });
    }

    void read_deform_timelines(std::size_t skin, Value json) {
        for (Value slot : json.items()) {
            for (Value keys : slot.items()) {
                const std::size_t offsets = check.deform_offsets(skin, slots[slot.key()], keys.key());
                read_keys(keys, [&](Value key) {
                    // A negative offset becomes a huge unsigned number, which the test of `start`
                    // below refuses.
                    const auto start = static_cast<std::size_t>(key["offset"].integer(0));
                    const auto& run = key["vertices"].items();
                    for (Value offset : run) offset.real();
                    // Testing `start` first keeps the subtraction from wrapping. With 10 offsets
                    // and a start of 4, up to 6 numbers pass.
                    require(start <= offsets && run.size() <= offsets - start);
                });
            }
        }
    }

    void read_moves(Value key) {
        std::vector<SkeletonCheck::Move> moves;
        // A key without offsets gives an empty list of moves, which is still checked.
        for (Value move : key["offsets"].items()) {
            const std::size_t slot = slots[move["slot"]];
            moves.push_back({slot, move["offset"].integer(0)});
        }
        check.check_moves(moves);
    }

    SkeletonCheck check;
    // The numbers that these tables answer are passed to `check` as indexes, so each reader adds
    // its entry to both, in the same order.
    Names bones, slots, ik_constraints, transforms, paths, skins, events;
};

}  // namespace

bool check_json_skeleton(std::string_view text, const RegionNames& regions) {
    try {
        // Parsing stands inside the `try`, so a refusal there gives false as well. `root` outlives
        // the checker, whose readers take views of its text.
        const auto root = spine_format::JsonValue::parse(text);
        JsonCheck(regions).run(root);
        return true;
    } catch (const Refused&) {
        return false;
    }
}

}  // namespace lvx::spine_files
