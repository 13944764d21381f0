/*
 * Turns the bytes of a binary skeleton file into a SkeletonData, in one pass from front to back.
 * Each read moves the shared position in the bytes, so the order of the calls is the layout of the
 * file, and a field nobody needs must still be read or skipped. The string table comes first, then
 * lists that later sections point into by number, which is why bones precede slots and constraints
 * precede skins. The builder gathers the results, and a BadFile on the way makes the answer null.
 */
#include "builder.h"
#include "byte_reader.h"
#include "kit_fault.h"
#include "spine/readers.h"

namespace spine {
namespace {

// The order of the names is the file's numbering, as a number read is cast straight to the type: 0
// is a region and 3 a linked mesh. The last name also sets the limit in kind, so a new last one
// means changing the call too.
enum class AttachmentType { region, bounding_box, mesh, linked_mesh, path, point, clipping };
enum class SlotTimeline { attachment, color, two_colors };
enum class BoneTimeline { rotate, translate, scale, shear };
enum class PathTimeline { position, spacing, mix };

constexpr std::size_t color_size = 4;

// Reads the sections of the file, which come in a fixed order.
class BinaryReader {
public:
    BinaryReader(std::span<const unsigned char> bytes, Atlas& atlas) : in(bytes), builder(atlas) {}

    SkeletonData* read() {
        read_header();
        in.each([&] { strings.push_back(in.string()); });
        in.each([&] { read_bone(); });
        in.each([&] { read_slot(); });
        in.each([&] { read_ik_constraint(); });
        in.each([&] { read_transform_constraint(); });
        in.each([&] { read_path_constraint(); });
        // The default skin has no name and no lists of bones or constraints in the file, just its
        // entries. A count of zero means that no such skin is made.
        if (const std::size_t slots = in.count()) read_entries(builder.add_skin("default"), slots);
        in.each([&] { read_skin(); });
        // A linked mesh gives its parent by skin and name, and that skin may come later in the
        // file, so linking waits until all skins are read.
        builder.link_meshes();
        in.each([&] { read_event(); });
        in.each([&] { read_animation(); });
        return builder.finish();
    }

private:
    // Last is the highest value allowed, so the limit passed on is one more. This form reads an
    // ordinary index, where kind reads a single byte.
    template <auto Last>
    auto choice() {
        return static_cast<decltype(Last)>(in.index(static_cast<std::size_t>(Last) + 1));
    }

    // The kit reads the kinds of attachment, of timeline and of curve as single bytes.
    template <auto Last>
    auto kind() {
        return static_cast<decltype(Last)>(in.kind(static_cast<std::size_t>(Last) + 1));
    }

    // The limit is the number of bones read so far. While the bones themselves are being read, a
    // parent can thus only be an earlier one, as the constructor of Skeleton requires.
    std::size_t bone() { return in.index(data.bones.size()); }
    std::size_t slot() { return in.index(data.slots.size()); }
    Color color() { return to_color(in.word()); }

    // An entry of the string table.
    // An entry of the table may be no text too, which the kit takes as it takes no entry.
    String name(const String& when_none = {}) {
        // Numbers start at 1, with 0 for no entry, so a table of three strings allows 0 to 3, and
        // 3 means strings[2]. The test for 0 comes first, as it guards the subtraction.
        const std::size_t number = in.index(strings.size() + 1);
        return number == 0 || strings[number - 1].is_none() ? when_none : strings[number - 1];
    }

    // The kit's debug build stops at an empty name of a bone, a slot or a skin.
    static String name_of(String name) {
        kit_fault(name.view().empty(), "an empty name");
        return name;
    }

    // For fields that only the editor needs.
    void skip_nonessential(std::size_t size) {
        // These fields are in the file only if the header's flag is set. Skipping them without it,
        // or the reverse, would put all later reads out of step.
        if (nonessential) in.skip(size);
    }

    void read_header() {
        // The strings here are read just to get past them, as their length is known only by
        // reading.
        in.string();  // the hash
        check_version(in.string().view());
        in.skip_reals(4);  // the bounds
        nonessential = in.flag();
        if (!nonessential) return;
        in.real();    // the editor's frame rate
        in.string();  // its folder of images
        in.string();  // its folder of sounds
    }

    Placement placement() {
        Placement result;
        result.rotation = in.real();
        result.position = in.point();
        result.scale = in.point();
        return result;
    }

    void read_bone() {
        BoneData result;
        result.name = name_of(in.string());
        // The first bone is the root and has no parent field at all. The second can only name bone
        // 0.
        if (!data.bones.empty()) result.parent = bone();
        result.rotation = in.real();
        result.x = in.real();
        result.y = in.real();
        result.scale_x = in.real();
        result.scale_y = in.real();
        result.shear_x = in.real();
        result.shear_y = in.real();
        result.length = in.real();
        result.mode = choice<TransformMode::no_scale_or_reflection>();
        result.skin_required = in.flag();
        skip_nonessential(color_size);
        data.bones.push_back(result);
    }

    void read_slot() {
        SlotData result;
        result.name = name_of(in.string());
        result.bone = bone();
        result.color = color();
        in.skip(color_size);  // the dark colour
        result.attachment = name();
        result.blend = choice<BlendMode_Screen>();
        data.slots.push_back(result);
    }

    // The fields that every kind of constraint begins with.
    void read_constraint(ConstraintData& result) {
        result.name = in.string();
        // The place among the constraints of all three kinds together, which Skeleton::updateCache
        // looks up from 0 upwards.
        result.order = static_cast<int>(in.number());
        result.skin_required = in.flag();
        in.each([&] { result.bones.push_back(bone()); });
    }

    IkKey ik_key() {
        // Members in braces are initialised from left to right, so the reads follow the file.
        // Arguments in the parentheses of a call have no such fixed order.
        return {.mix = in.real(),
                .softness = in.real(),
                .bend_direction = static_cast<signed char>(in.byte()),  // 1 or -1 from the editor
                .compress = in.flag(),
                .stretch = in.flag()};
    }

    void read_ik_constraint() {
        IkConstraintData result;
        read_constraint(result);
        result.target = bone();
        result.mix = in.real();
        result.softness = in.real();
        result.bend_direction = static_cast<signed char>(in.byte());  // 1 or -1 from the editor
        result.compress = in.flag();
        result.stretch = in.flag();
        // Only the setup has this flag; ik_key does not read it, so no key can change it.
        result.uniform = in.flag();
        builder.add_ik_constraint(std::move(result));
    }

    void read_transform_constraint() {
        TransformConstraintData result;
        read_constraint(result);
        result.target = bone();
        result.local = in.flag();
        result.relative = in.flag();
        result.offset_rotation = in.real();
        result.offset_x = in.real();
        result.offset_y = in.real();
        result.offset_scale_x = in.real();
        result.offset_scale_y = in.real();
        // The file gives an offset for the y shear alone.
        result.offset_shear_y = in.real();
        result.rotate_mix = in.real();
        result.translate_mix = in.real();
        result.scale_mix = in.real();
        result.shear_mix = in.real();
        data.transform_constraints.push_back(std::move(result));
    }

    void read_path_constraint() {
        PathConstraintData result;
        read_constraint(result);
        // A slot, unlike the bone that the other kinds aim at, for the path is whatever attachment
        // the slot shows.
        result.target = slot();
        result.position_mode = choice<PositionMode::percent>();
        result.spacing_mode = choice<SpacingMode::percent>();
        result.rotate_mode = choice<RotateMode::chain_scale>();
        kit_fault(result.bones.empty() && result.rotate_mode == RotateMode::tangent,
                  "a path constraint along tangents without bones");
        result.offset_rotation = in.real();
        result.position = in.real();
        result.spacing = in.real();
        result.rotate_mix = in.real();
        result.translate_mix = in.real();
        data.path_constraints.push_back(std::move(result));
    }

    void read_skin() {
        // A skin's name is an entry of the string table, while bones and slots have theirs written
        // out in place.
        Skin& skin = builder.add_skin(name_of(name()));
        in.each([&] { skin.bones.push_back(bone()); });
        // The skin keeps the addresses of constraints, and Skeleton::worn compares them. Adding a
        // constraint after this point could move the others and leave the skin pointing at
        // nothing, so all three lists must be complete by now.
        in.each(
            [&] { skin.constraints.push_back(&data.ik_constraints[in.index(data.ik_constraints.size())]); });
        in.each([&] {
            skin.constraints.push_back(
                &data.transform_constraints[in.index(data.transform_constraints.size())]);
        });
        in.each([&] {
            skin.constraints.push_back(&data.path_constraints[in.index(data.path_constraints.size())]);
        });
        read_entries(skin, in.count());
    }

    void read_entries(Skin& skin, std::size_t slots) {
        for (; slots > 0; --slots) {
            const std::size_t owner = slot();
            in.each([&] {
                // Names fall back in a chain: an entry without its own name takes the key it is
                // filed under, and one without a picture name takes its own name. The own name is
                // read before the kind of attachment, being an argument of the call.
                const String key = name();
                skin.setAttachment(owner, key, attachment(owner, name(key)));
            });
        }
    }

    Attachment* attachment(std::size_t owner, const String& own_name) {
        switch (kind<AttachmentType::clipping>()) {
            case AttachmentType::region: return region(name(own_name));
            case AttachmentType::mesh: return mesh(name(own_name));
            case AttachmentType::linked_mesh: return linked_mesh(name(own_name), owner);
            case AttachmentType::path: return path();
            case AttachmentType::point: return point();
            // Clipping is laid out like a bounding box after this one extra index, so both go on
            // to the outline below. The index is read but not kept.
            case AttachmentType::clipping: slot(); break;  // where the clipping ends
            case AttachmentType::bounding_box: break;
        }
        return outline(vertices(in.count()));
    }

    Attachment* region(const String& picture) {
        const Placement in_bone = placement();
        const Point size = in.point();
        in.skip(color_size);
        return builder.add_region(picture, in_bone, size);
    }

    Attachment* mesh(const String& picture) {
        in.skip(color_size);
        std::vector<Point> picture_points;
        Vector<unsigned short> triangles;
        in.each([&] { picture_points.push_back(in.point()); });
        in.each([&] { triangles.items.push_back(in.half_word()); });
        // The file gives no second count: there is one vertex for each picture point, so the
        // points must be read first.
        Shape shape = vertices(picture_points.size());
        shape.picture_points = std::move(picture_points);
        shape.triangles = std::move(triangles);
        in.number();                                         // the length of the hull
        if (nonessential) in.each([&] { in.half_word(); });  // the edges
        // Uses the size of a Point for two reals in the file, so Point must remain two floats and
        // nothing else.
        skip_nonessential(sizeof(Point));                    // the size
        return builder.add_mesh(picture, std::move(shape));
    }

    Attachment* linked_mesh(const String& picture, std::size_t owner) {
        in.skip(color_size);
        // The parent is kept by name only and looked up in link_meshes, as it may not have been
        // read yet.
        const String skin = name();
        const String parent = name();
        const bool inherits_deform = in.flag();
        skip_nonessential(sizeof(Point));  // the size
        return builder.add_linked_mesh(picture, owner, skin, parent, inherits_deform);
    }

    Attachment* path() {
        const bool closed = in.flag();
        const bool constant_speed = in.flag();
        Shape shape = vertices(in.count());
        // The number of lengths is not in the file but follows from the vertices, one for every
        // three: 12 vertices have 4 lengths.
        std::vector<float> lengths;
        while (lengths.size() < shape.vertex_count() / 3) lengths.push_back(in.real());
        skip_nonessential(color_size);
        return builder.add_path(std::move(shape), closed, constant_speed, std::move(lengths));
    }

    Attachment* point() {
        // The point's three numbers are not kept, but must be passed to reach the next field.
        in.skip_reals(3);
        skip_nonessential(color_size);
        return builder.add_point();
    }

    Attachment* outline(Shape shape) {
        skip_nonessential(color_size);
        return builder.add_outline(std::move(shape));
    }

    // Reads one of two layouts. Without weights there is one point per vertex. With them, each
    // vertex has a list of its own, each item holding a bone, a point and a weight, so points then
    // has one entry per weight and not per vertex.
    Shape vertices(std::size_t count) {
        Shape shape;
        if (!in.flag()) {
            while (shape.points.size() < count) shape.points.push_back(in.point());
            return shape;
        }
        // Starts with 0 and gains the running total after each vertex, so the weights of vertex i
        // run from entry i up to, but not including, entry i + 1. Vertices with 2 and 1 weights
        // give 0, 2, 3.
        shape.first_weights.push_back(0);
        while (shape.vertex_count() < count) {
            in.each([&] {
                // Read in a statement of its own because the file puts the bone before the point,
                // while it is stored after it.
                const std::size_t weighted_bone = bone();
                shape.points.push_back(in.point());
                shape.weights.push_back({weighted_bone, in.real()});
            });
            shape.first_weights.push_back(shape.weights.size());
        }
        return shape;
    }

    void read_event() {
        EventData& event = data.events.emplace_back();
        event.name = name();
        event.defaults = {in.signed_number(), in.real(), in.string()};
        // Volume and balance are in the file only for an event with a sound. The flag is kept
        // because the keys in event_key follow the same rule.
        event.has_audio = !in.string().view().empty();
        if (event.has_audio) in.skip_reals(2);  // volume and balance
    }

    void read_animation() {
        // Comes before the timelines, which the builder is handed one by one without being told
        // their animation.
        builder.begin_animation(in.string());
        in.each([&] { read_timelines(slot(), &BinaryReader::read_slot_timeline); });
        in.each([&] { read_timelines(bone(), &BinaryReader::read_bone_timeline); });
        // IK and transform constraints have one kind of timeline each, so the file has no kind
        // byte here and the keys follow the index directly.
        in.each([&] {
            read_timeline<IkConstraintTimeline>(in.index(data.ik_constraints.size()),
                                                [&] { return ik_key(); });
        });
        in.each([&] {
            read_timeline<TransformConstraintTimeline>(in.index(data.transform_constraints.size()), [&] {
                const float rotate = in.real();
                const float translate = in.real();
                const float scale = in.real();
                return TransformMixes{rotate, translate, scale, in.real()};
            });
        });
        in.each([&] {
            read_timelines(in.index(data.path_constraints.size()), &BinaryReader::read_path_timeline);
        });
        in.each([&] { read_deform_timelines(data.skins[in.index(data.skins.size())]); });
        // There is one draw order for the whole skeleton, so neither a list nor a target comes
        // first: the count read next is that of the keys.
        read_timeline<DrawOrderTimeline>(0, [&] { return moves(); });

        std::vector<Event> events;
        in.each([&] { events.push_back(event_key()); });
        builder.add_events(std::move(events));
    }

    // The target has been read by the caller, as the file gives it once, ahead of the count of its
    // timelines.
    void read_timelines(std::size_t target, void (BinaryReader::*read_one)(std::size_t)) {
        in.each([&] { (this->*read_one)(target); });
    }

    // Each key but the last has its curve, unless the timeline switches at its keys.
    template <class Kind, class ReadValue>
    void read_timeline(typename Kind::Target target, ReadValue read_value) {
        constexpr bool curved =
            !std::is_same_v<Kind, AttachmentTimeline> && !std::is_same_v<Kind, DrawOrderTimeline>;
        Keys<typename Kind::Value> keys;
        // Counts down so that the last key is known by left being 1. Three keys have two curves,
        // after the first and the second; trying to read a third would eat into the next timeline.
        for (std::size_t left = in.count(); left > 0; --left) {
            const float time = in.real();
            // Must be read before the curve, which follows the value in the file.
            typename Kind::Value value = read_value();
            keys.push_back({time, std::move(value), curved && left > 1 ? curve() : Curve{}});
        }
        // A file without a draw order has a count of none; other timelines are there only with their keys.
        kit_fault(keys.empty() && !std::is_same_v<Kind, DrawOrderTimeline>, "a timeline of no keys");
        builder.add_timeline<Kind>(target, std::move(keys));
    }

    void read_path_timeline(std::size_t target) {
        const auto value = [&] { return in.real(); };
        switch (kind<PathTimeline::mix>()) {
            case PathTimeline::position: return read_timeline<PathConstraintPositionTimeline>(target, value);
            case PathTimeline::spacing: return read_timeline<PathConstraintSpacingTimeline>(target, value);
            case PathTimeline::mix:
                // The two mixes of a key are read together as a point.
                return read_timeline<PathConstraintMixTimeline>(target, [&] { return in.point(); });
        }
    }

    Curve curve() {
        const auto shape = kind<Curve::Kind::bezier>();
        // Only a bezier has numbers after its kind byte.
        if (shape != Curve::Kind::bezier) return {shape, {}, {}};
        // Read in its own statement, since two reads as arguments of one call could happen in
        // either order and swap the control points.
        const Point leaving = in.point();
        return Curve::bezier(leaving, in.point());
    }

    void read_slot_timeline(std::size_t target) {
        const SlotTimeline type = kind<SlotTimeline::two_colors>();
        if (type == SlotTimeline::attachment) {
            return read_timeline<AttachmentTimeline>(target, [&] { return name(); });
        }
        if (type == SlotTimeline::color) return read_timeline<ColorTimeline>(target, [&] { return color(); });
        // Differs from a plain colour key just in the dark colour, which must be passed over in
        // every key.
        read_timeline<TwoColorTimeline>(target, [&] {
            const Color light = color();
            in.skip(color_size);  // the dark colour
            return light;
        });
    }

    void read_bone_timeline(std::size_t target) {
        const auto pair = [&] { return in.point(); };
        switch (kind<BoneTimeline::shear>()) {
            case BoneTimeline::rotate:
                return read_timeline<RotateTimeline>(target, [&] { return in.real(); });
            case BoneTimeline::translate: return read_timeline<TranslateTimeline>(target, pair);
            case BoneTimeline::scale: return read_timeline<ScaleTimeline>(target, pair);
            case BoneTimeline::shear: return read_timeline<ShearTimeline>(target, pair);
        }
    }

    // Nested three deep: the skin is given by the caller, then come its slots, then the
    // attachments of each slot by name, each with one timeline.
    void read_deform_timelines(Skin& skin) {
        in.each([&] {
            const std::size_t target = slot();
            in.each([&] {
                read_timeline<DeformTimeline>(Builder::deform_of(skin, target, name()),
                                              [&] { return offsets(); });
            });
        });
    }

    // A key stores only one run of offsets. A count of 3 with a start of 4 covers offsets 4, 5 and
    // 6. A count of zero has no start in the file, so reading one would take the first bytes of
    // what follows.
    DeformRun offsets() {
        DeformRun run;
        const std::size_t count = in.count();
        if (count > 0) run.start = in.number();
        while (run.offsets.size() < count) run.offsets.push_back(in.real());
        return run;
    }

    std::vector<DrawOrderMove> moves() {
        std::vector<DrawOrderMove> result;
        in.each([&] {
            // Read first and on its own, as the order of two reads within one call is not fixed.
            const std::size_t moved = slot();
            result.push_back(builder.move_of(moved, static_cast<int>(in.number())));
        });
        return result;
    }

    Event event_key() {
        const float time = in.real();
        // The key keeps the address of its event, so the list of events must be complete before
        // the first animation is read.
        const EventData& event = data.events[in.index(data.events.size())];
        // The braces keep the reads in file order. The flag tells whether the key has a text of
        // its own; without one, no string follows and the event's default is taken.
        const EventValues values{in.signed_number(), in.real(),
                                 in.flag() ? in.string() : event.defaults.text};
        if (event.has_audio) in.skip_reals(2);  // volume and balance
        return {time, &event, values};
    }

    ByteReader in;
    Builder builder;
    // A reference into the builder, so it must be declared after it: members are initialised in
    // the order of declaration.
    SkeletonData& data = builder.data;
    bool nonessential = false;
    std::vector<String> strings;
};

}  // namespace

// Only BadFile becomes null; any other exception goes on to the caller. The length must not be
// negative, as it is converted to an unsigned size.
SkeletonData* SkeletonBinary::readSkeletonData(const unsigned char* bytes, int length) {
    try {
        return BinaryReader({bytes, static_cast<std::size_t>(length)}, atlas).read();
    } catch (const BadFile&) {
        return nullptr;
    }
}

}  // namespace spine
