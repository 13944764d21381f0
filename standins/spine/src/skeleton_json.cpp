/*
 * Turns the text of a JSON skeleton into a SkeletonData, or gives null when BadFile is thrown. The
 * text is parsed to a tree of JsonValue, and read_sections then calls the read_ methods of
 * JsonReader, which fill the Builder's data. Names tie the sections together: a section adds its
 * names as it goes, and later ones turn them into positions in the data's lists, so bones come
 * before slots, and both before constraints, skins and animations. The small functions ahead of
 * the class turn single values into the kit's types and hold the defaults of absent members.
 */
#include "builder.h"
#include "json_value.h"
#include "kit_fault.h"
#include "models/spine_format/json_sections.h"
#include "models/spine_format/names.h"
#include "spine/readers.h"

namespace spine {
namespace {

using Json = const JsonValue&;
using lvx::spine_format::Names;

// The position of a word in a list; the first for null.
template <class Enum>
Enum choice(Json word, std::initializer_list<std::string_view> words) {
    // The position is cast straight to the enum, so a list of words has to follow the order of the
    // enumerators. With the transform words of read_bone, "noScale" is at 3 and gives the
    // enumerator of value 3. A word outside the list is refused by the require below.
    const auto found = word ? std::ranges::find(words, word.text()) : words.begin();
    require(found != words.end());
    return static_cast<Enum>(found - words.begin());
}

String string(Json text, const String& fallback = {}) { return text ? String(text.text()) : fallback; }

// Text where the kit takes null for none.
String text_or_none(Json text) {
    const auto read = text.text_or_none();
    return read ? String(*read) : String();
}

// A member that the kit reads without looking whether it is there.
Json granted(Json member, const char* what) {
    kit_fault(!member, what);
    return member;
}

// The kit's debug build stops at an empty name of a bone, a slot or a skin.
String name_of(Json json) {
    const String name = string(json["name"]);
    kit_fault(name.view().empty(), "an empty name");
    return name;
}

// One fallback serves both coordinates, and each takes it on its own: with a fallback of 1, an
// absent y beside an x of 2 gives (2, 1).
Point point(Json x, Json y, float fallback = 0) { return {x.real(fallback), y.real(fallback)}; }

// Pairs of numbers.
std::vector<Point> points(Json list) {
    const std::vector<JsonValue>& numbers = list.items();
    // An odd count would leave the last x without its y, and the loop would read past the end.
    // Four numbers a, b, c, d give (a, b) and (c, d).
    require(numbers.size() % 2 == 0);
    std::vector<Point> result;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        result.push_back({numbers[i].real(), numbers[i + 1].real()});
    }
    return result;
}

Color color(Json hex) { return hex ? to_color(hex.color()) : Color{}; }

// Absent scales are 1 and everything else is 0, so an object with none of these members leaves a
// thing where its parent has it. Bones and region attachments share this.
Placement placement(Json json) {
    return {point(json["x"], json["y"]), json["rotation"].real(0), point(json["scaleX"], json["scaleY"], 1),
            point(json["shearX"], json["shearY"])};
}

// The defaults are the same as in read_ik_constraint. The bend is kept as a direction, 1 or -1,
// not as a flag.
IkKey ik_key(Json json) {
    return {json["mix"].real(1), json["softness"].real(0), json["bendPositive"].flag(true) ? 1 : -1,
            json["compress"].flag(false), json["stretch"].flag(false)};
}

TransformMixes transform_mixes(Json json) {
    return {json["rotateMix"].real(1), json["translateMix"].real(1), json["scaleMix"].real(1),
            json["shearMix"].real(1)};
}

void set_setup(BoneData& bone, const Placement& setup) {
    bone.x = setup.position.x;
    bone.y = setup.position.y;
    bone.rotation = setup.rotation;
    bone.scale_x = setup.scale.x;
    bone.scale_y = setup.scale.y;
    bone.shear_x = setup.shear.x;
    bone.shear_y = setup.shear.y;
}

// An absent member takes the value of the defaults. read_event passes empty ones; an event key in
// read_animation passes those of its event, so a key needs to spell out just what differs.
EventValues event_values(Json json, const EventValues& defaults) {
    return {json["int"].integer(defaults.integer), json["float"].real(defaults.real),
            string(json["string"], defaults.text)};
}

Curve curve(Json key) {
    Json first = key["curve"];
    // No curve or a word means linear or stepped, without control points. A number is the x of the
    // first Bezier point, and the other three coordinates are members of the key itself: a lone
    // "curve" of 0.25 gives the points (0.25, 0) and (1, 1).
    if (!first || first.is_text()) return {choice<Curve::Kind>(first, {"linear", "stepped"}), {}, {}};
    return Curve::bezier(point(first, key["c2"]), point(key["c3"], key["c4"], 1));
}

// Reads a run of changed numbers rather than the whole list. With an offset of 4 and two vertices
// numbers, the run covers the indexes 4 and 5; offset_at in the timelines takes 0 for the rest.
DeformRun offsets(Json key) {
    DeformRun run;
    run.start = key["offset"].integer(0);
    for (Json offset : key["vertices"].items()) run.offsets.push_back(offset.real());
    return run;
}

// Holds the state of one reading: the builder with the data so far, and a list of names for each
// kind of thing that others refer to. A reader serves a single file, since names and data pile up
// in it.
class JsonReader {
public:
    explicit JsonReader(Atlas& atlas) : builder(atlas) {}

    SkeletonData* read(Json root) {
        // A file without a version is read on without the check; one that has it is checked before
        // a section is touched.
        if (Json version = root["skeleton"]["spine"]) check_version(version.text());
        lvx::spine_format::read_sections(root, *this);
        return builder.finish();
    }

    // The sections, in their order.
    void link_meshes() { builder.link_meshes(); }
    void read_bone(Json json) {
        BoneData bone;
        bone.name = name_of(json);
        // The parent is looked up before the bone's own name is added, so a parent has to stand
        // earlier in the list than its children. A bone without one keeps the default parent.
        if (Json parent = json["parent"]) bone.parent = bones[parent];
        set_setup(bone, placement(json));
        bone.length = json["length"].real(0);
        bone.mode = choice<TransformMode>(
            json["transform"],
            {"normal", "onlyTranslation", "noRotationOrReflection", "noScale", "noScaleOrReflection"});
        bone.skin_required = json["skin"].flag(false);
        // The name is added in step with the push to data.bones. The position that Names gives is
        // used as an index into that list, so one must not be done without the other.
        bones.add(json["name"].text());
        data.bones.push_back(bone);
    }

    void read_slot(Json json) {
        // As with bones, name and data are added together to keep their positions equal. The bone
        // must be known by now.
        slots.add(json["name"].text());
        data.slots.push_back(
            {name_of(json), bones[json["bone"]], color(json["color"]), text_or_none(json["attachment"]),
             choice<BlendMode>(json["blend"], {"normal", "additive", "multiply", "screen"})});
    }

    // The fields that every kind of constraint has.
    void read_constraint(Json json, Names& kind, ConstraintData& constraint) {
        // The caller passes the list of names for its own kind, so an IK and a path constraint may
        // share a name, and a position counts within one kind. The caller must then store the
        // constraint, or later positions are off by one.
        kind.add(json["name"].text());
        constraint.name = string(json["name"]);
        constraint.order = json["order"].integer(0);
        constraint.skin_required = json["skin"].flag(false);
        for (Json bone : granted(json["bones"], "a constraint without bones").items()) {
            constraint.bones.push_back(bones[bone]);
        }
    }

    void read_ik_constraint(Json json) {
        IkConstraintData constraint;
        read_constraint(json, ik_constraints, constraint);
        constraint.target = bones[json["target"]];
        constraint.mix = json["mix"].real(1);
        constraint.softness = json["softness"].real(0);
        constraint.bend_direction = json["bendPositive"].flag(true) ? 1 : -1;
        constraint.compress = json["compress"].flag(false);
        constraint.stretch = json["stretch"].flag(false);
        constraint.uniform = json["uniform"].flag(false);
        // Handed to the builder, where the two other kinds are pushed to their lists directly.
        // read_skin still finds it in data.ik_constraints at the position of its name.
        builder.add_ik_constraint(std::move(constraint));
    }

    void read_transform_constraint(Json json) {
        TransformConstraintData constraint;
        read_constraint(json, transforms, constraint);
        constraint.target = bones[json["target"]];
        constraint.local = json["local"].flag(false);
        constraint.relative = json["relative"].flag(false);
        constraint.offset_rotation = json["rotation"].real(0);
        constraint.offset_x = json["x"].real(0);
        constraint.offset_y = json["y"].real(0);
        constraint.offset_scale_x = json["scaleX"].real(0);
        constraint.offset_scale_y = json["scaleY"].real(0);
        constraint.offset_shear_y = json["shearY"].real(0);
        constraint.rotate_mix = json["rotateMix"].real(1);
        constraint.translate_mix = json["translateMix"].real(1);
        constraint.scale_mix = json["scaleMix"].real(1);
        constraint.shear_mix = json["shearMix"].real(1);
        data.transform_constraints.push_back(std::move(constraint));
    }

    void read_path_constraint(Json json) {
        PathConstraintData constraint;
        read_constraint(json, paths, constraint);
        // The target is a slot here, where the other constraints aim at a bone.
        constraint.target = slots[json["target"]];
        // The mode is chosen by its name and not by casting the position, so it doesn't depend on
        // the order of the PositionMode enumerators, as the two choices below do on theirs.
        const bool fixed = choice<int>(json["positionMode"], {"percent", "fixed"}) == 1;
        constraint.position_mode = fixed ? PositionMode::fixed : PositionMode::percent;
        constraint.spacing_mode = choice<SpacingMode>(json["spacingMode"], {"length", "fixed", "percent"});
        constraint.rotate_mode = choice<RotateMode>(json["rotateMode"], {"tangent", "chain", "chainScale"});
        kit_fault(constraint.bones.empty() && constraint.rotate_mode == RotateMode::tangent,
                  "a path constraint along tangents without bones");
        constraint.offset_rotation = json["rotation"].real(0);
        constraint.position = json["position"].real(0);
        constraint.spacing = json["spacing"].real(0);
        constraint.rotate_mix = json["rotateMix"].real(1);
        constraint.translate_mix = json["translateMix"].real(1);
        data.path_constraints.push_back(std::move(constraint));
    }

    // Skins refer to bones, slots and constraints by name, and keep pointers to the constraints'
    // data. So the constraints must be read first, and nothing may move their data afterwards.
    void read_skin(Json json) {
        skins.add(json["name"].text());
        Skin& skin = builder.add_skin(name_of(json));
        for (Json bone : json["bones"].items()) skin.bones.push_back(bones[bone]);
        for (Json name : json["ik"].items())
            skin.constraints.push_back(&data.ik_constraints[ik_constraints[name]]);
        for (Json name : json["transform"].items()) {
            skin.constraints.push_back(&data.transform_constraints[transforms[name]]);
        }
        for (Json name : json["path"].items())
            skin.constraints.push_back(&data.path_constraints[paths[name]]);
        // Two levels deep: the outer key names a slot, the inner one is the name under which the
        // skin files the attachment. That name can differ from the path that attachment() works
        // out.
        for (Json entries : granted(json["attachments"], "a skin without attachments").items()) {
            const std::size_t slot = slots[entries.key()];
            for (Json entry : entries.items()) {
                skin.setAttachment(slot, String(entry.key()), attachment(entry, slot));
            }
        }
    }

    Attachment* attachment(Json json, std::size_t slot) {
        const std::string_view type = json["type"] ? json["type"].text() : "region";
        // The nearest name wins: the path, then the name, then the entry's key. An entry "head"
        // with the name "h1" and no path gets the path "h1".
        const String path = string(json["path"], string(json["name"], String(json.key())));
        if (type == "region") {
            return builder.add_region(path, placement(json), point(json["width"], json["height"], 32));
        }
        if (type == "mesh" || type == "linkedmesh") {
            // The parent decides, not the word: a "linkedmesh" without a parent is read as a full
            // mesh, and a "mesh" with one as linked. For a linked mesh the skin and the parent are
            // passed by name, and link_meshes is a step of its own.
            if (!json["parent"].text_or_none()) return builder.add_mesh(path, mesh_shape(json));
            return builder.add_linked_mesh(path, slot, text_or_none(json["skin"]),
                                           text_or_none(json["parent"]), json["deform"].flag(true));
        }
        if (type == "point") return builder.add_point();
        if (type == "path") {
            Shape shape = vertices(json["vertices"], json["vertexCount"].integer());
            std::vector<float> lengths;
            for (Json length : granted(json["lengths"], "a path without lengths").items()) {
                lengths.push_back(length.real());
            }
            return builder.add_path(std::move(shape), json["closed"].flag(false),
                                    json["constantSpeed"].flag(true), std::move(lengths));
        }
        // Both kinds become the same outline, so what told them apart is gone after this line.
        require(type == "boundingbox" || type == "clipping");
        return builder.add_outline(vertices(json["vertices"], json["vertexCount"].integer()));
    }

    Shape mesh_shape(Json json) {
        std::vector<Point> picture_points = points(granted(json["uvs"], "a mesh without uvs"));
        // A mesh gives no vertex count; the number of its picture points stands for it. It is
        // taken before the points are moved into the shape.
        Shape shape = vertices(json["vertices"], picture_points.size());
        shape.picture_points = std::move(picture_points);
        for (Json corner : granted(json["triangles"], "a mesh without triangles").items()) {
            // The bound keeps corners within 16 bits, from 0 to 65535.
            shape.triangles.items.push_back(corner.index(1 << 16));
        }
        return shape;
    }

    // Two numbers for each vertex; or, for each, a count and then bone, x, y and weight that many times.
    // The kit reads them all as floats, the counts and the bones too.
    Shape vertices(Json list, std::size_t count) {
        const std::vector<JsonValue>& numbers = granted(list, "an attachment without vertices").items();
        Shape shape;
        // The size tells the two forms apart, since a vertex with at least one weight takes five
        // numbers or more. Three vertices in six numbers are plain points.
        if (numbers.size() == count * 2) {
            shape.points = points(list);
            return shape;
        }
        // Holds where the weights of each vertex begin, with the end of the last one behind them.
        // Vertices of one and two weights give 0, 1, 3: the second has the weights 1 and 2.
        shape.first_weights.push_back(0);
        for (auto next = numbers.begin(); next != numbers.end();) {
            // The whole groups of four that are left after the count itself. A count above that is
            // refused, which keeps next from running past the end: with 14 numbers, 13 follow the
            // first count, so it may be 3 at most.
            const std::size_t room = (numbers.end() - next - 1) / 4;
            for (std::size_t left = next++->index_of_real(room + 1); left > 0; --left, next += 4) {
                // Points and weights grow together, one of each per group, so a vertex with two
                // weights has two points, each belonging to its own bone.
                shape.points.push_back({next[1].real(), next[2].real()});
                shape.weights.push_back({next[0].index_of_real(data.bones.size()), next[3].real()});
            }
            shape.first_weights.push_back(shape.weights.size());
        }
        // The vertices found in the list must agree with the number that the caller was told, or
        // the picture points of a mesh would not match them.
        require(shape.vertex_count() == count);
        return shape;
    }

    void read_event(Json json) {
        // Events are named by their key in the object, not by a member as bones and slots are.
        events.add(json.key());
        data.events.push_back({String(json.key()), event_values(json, {})});
    }

    void read_animation(Json json) {
        // Must come first, as the timelines that follow name no animation. They are added in the
        // order of the blocks below, and Animation::apply runs its timelines in the order of its
        // list.
        builder.begin_animation(String(json.key()));
        for (Json slot : json["slots"].items()) {
            for (Json keys : slot.items()) read_slot_timeline(slots[slot.key()], keys);
        }
        for (Json bone : json["bones"].items()) {
            for (Json keys : bone.items()) read_bone_timeline(bones[bone.key()], keys);
        }
        for (Json keys : json["ik"].items()) {
            read_timeline<IkConstraintTimeline>(ik_constraints[keys.key()], keys, ik_key);
        }
        for (Json keys : json["transform"].items()) {
            read_timeline<TransformConstraintTimeline>(transforms[keys.key()], keys, transform_mixes);
        }
        for (Json path : either(json["path"], json["paths"]).items()) {
            for (Json keys : path.items()) read_path_timeline(paths[path.key()], keys);
        }
        for (Json skin : json["deform"].items()) read_deform_timelines(data.skins[skins[skin.key()]], skin);
        // There is one draw order for the skeleton, so the target is a bare 0. The test keeps an
        // animation without this member from getting a timeline of no keys.
        if (Json keys = json["drawOrder"]) {
            read_timeline<DrawOrderTimeline>(0, keys, [&](Json key) { return moves(key); });
        }

        std::vector<Event> keys;
        kit_fault(json["events"] && json["events"].items().empty(), "a timeline of no keys");
        for (Json key : json["events"].items()) {
            // The key points at the event's data in data.events, so that list must be complete
            // before an animation is read.
            const EventData& event = data.events[events[key["name"]]];
            keys.push_back({key["time"].real(0), &event, event_values(key, event.defaults)});
        }
        builder.add_events(std::move(keys));
    }

private:
    // For the members that have two spellings.
    static Json either(Json first, Json second) { return first ? first : second; }

    // Reads a list of keys for one kind of timeline; read_value supplies what differs between the
    // kinds. An absent time is 0, and the order of the keys is kept as it stands in the file.
    template <class Kind, class ReadValue>
    void read_timeline(typename Kind::Target target, Json list, ReadValue read_value) {
        constexpr bool curved =
            !std::is_same_v<Kind, AttachmentTimeline> && !std::is_same_v<Kind, DrawOrderTimeline>;
        Keys<typename Kind::Value> keys;
        for (Json key : list.items()) keys.push_back({key["time"].real(0), read_value(key), curve(key)});
        // This test stands before the next one, which looks at the last key and so asks again
        // whether there is one.
        kit_fault(keys.empty(), "a timeline of no keys");
        // The kit reads the last key's curve too, where it has no room for it.
        kit_fault(curved && !keys.empty() && list.items().back()["curve"], "a curve on the last key");
        builder.add_timeline<Kind>(target, std::move(keys));
    }

    void read_slot_timeline(std::size_t slot, Json keys) {
        const std::string_view type = keys.key();
        if (type == "attachment") {
            return read_timeline<AttachmentTimeline>(slot, keys, [](Json key) {
                return text_or_none(granted(key["name"], "an attachment key without a name"));
            });
        }
        if (type == "color") {
            return read_timeline<ColorTimeline>(slot, keys, [](Json key) {
                return color(granted(key["color"], "a colour key without a colour"));
            });
        }
        require(type == "twoColor");
        read_timeline<TwoColorTimeline>(slot, keys, [](Json key) {
            // The dark colour has to be there, but its value is dropped: the timeline keeps the
            // light one alone.
            granted(key["dark"], "a colour key without a colour");
            return color(granted(key["light"], "a colour key without a colour"));
        });
    }

    void read_bone_timeline(std::size_t bone, Json keys) {
        const std::string_view type = keys.key();
        // An absent coordinate is what changes nothing: 1 for a scale, 0 for a move or a shear. A
        // key with just an x of 2 gives (2, 1) for "scale" and (2, 0) for "translate".
        const auto pair = [&](Json key) { return point(key["x"], key["y"], type == "scale" ? 1 : 0); };
        if (type == "translate") return read_timeline<TranslateTimeline>(bone, keys, pair);
        if (type == "scale") return read_timeline<ScaleTimeline>(bone, keys, pair);
        if (type == "shear") return read_timeline<ShearTimeline>(bone, keys, pair);
        require(type == "rotate");
        read_timeline<RotateTimeline>(bone, keys, [](Json key) { return key["angle"].real(0); });
    }

    void read_path_timeline(std::size_t constraint, Json keys) {
        const std::string_view type = keys.key();
        // The member that holds the value is named like the timeline itself, "position" or
        // "spacing", so one function reads both.
        const auto value = [&](Json key) { return key[type].real(0); };
        if (type == "position") return read_timeline<PathConstraintPositionTimeline>(constraint, keys, value);
        if (type == "spacing") return read_timeline<PathConstraintSpacingTimeline>(constraint, keys, value);
        require(type == "mix");
        read_timeline<PathConstraintMixTimeline>(constraint, keys, [](Json key) {
            // The rotate mix travels as x and the translate mix as y;
            // PathConstraintMixTimeline::apply takes them apart in the same way.
            return Point{key["rotateMix"].real(1), key["translateMix"].real(1)};
        });
    }

    // Below the skin the keys are first a slot, then an attachment. Together the three find the
    // attachment that the timeline deforms.
    void read_deform_timelines(Skin& skin, Json json) {
        for (Json slot : json.items()) {
            for (Json keys : slot.items()) {
                read_timeline<DeformTimeline>(Builder::deform_of(skin, slots[slot.key()], String(keys.key())),
                                              keys, offsets);
            }
        }
    }

    // A key without offsets gives an empty list, which DrawOrderTimeline::apply turns into the
    // setup order.
    std::vector<DrawOrderMove> moves(Json key) {
        std::vector<DrawOrderMove> result;
        for (Json move : key["offsets"].items()) {
            result.push_back(builder.move_of(slots[move["slot"]], move["offset"].integer(0)));
        }
        return result;
    }

    // Must stay ahead of data, which is bound to a part of it: members are initialised in the
    // order they are declared.
    Builder builder;
    SkeletonData& data = builder.data;
    // A position in one of these is an index into the list of the same kind in data.
    Names bones, slots, ik_constraints, transforms, paths, skins, events;
};

}  // namespace

SkeletonData* SkeletonJson::readSkeletonData(const char* text) {
    try {
        // Parsing is inside the try as well, so broken JSON that throws BadFile ends in null too.
        // Other exceptions go through to the caller.
        return JsonReader(atlas).read(JsonValue::parse(text));
    } catch (const BadFile&) {
        return nullptr;
    }
}

}  // namespace spine
