/*
 * Walks through a binary skeleton without building one, and answers whether its counts, indexes
 * and numbers can be accepted. `ByteReader` moves a cursor over the bytes, while `SkeletonCheck`
 * collects what the file declares and judges it. Nothing in the format marks where a record
 * begins, so each reader must consume exactly the bytes of its record, also for values that it
 * ignores. Later sections refer to earlier ones by index, so the order of the calls in `run` is
 * part of the format. A broken rule throws `Refused`, which ends the walk and becomes false.
 */
#include "models/spine/file_check.h"
#include "models/spine_format/byte_reader.h"

namespace lvx::spine_files {
namespace {

// The file's byte is cast straight to this type, so the enumerators must keep their order, and
// their number must match the limit given to `kind`.
enum class AttachmentType { region, bounding_box, mesh, linked_mesh, path, point, clipping };
constexpr std::size_t color_size = 4;

// Goes through the sections of the file, which come in a fixed order, as the kit's reader does.
class BinaryCheck {
public:
    BinaryCheck(std::span<const std::uint8_t> bytes, const RegionNames& regions)
        : in(bytes), check(regions) {}

    void run() {
        read_header();
        // The string table comes before all that uses it, since `name` refers to its entries by
        // number.
        in.each([&] { strings.push_back(in.text()); });
        in.each([&] { read_bone(); });
        in.each([&] { read_slot(); });
        in.each([&] { read_ik_constraint(); });
        // `each` answers how many entries it went through. The numbers of transform and path
        // constraints are kept because skins and animations refer to these by index.
        transform_constraints = in.each([&] { read_transform_constraint(); });
        path_constraints = in.each([&] { read_path_constraint(); });
        // The default skin has no name and no lists of bones or constraints, just its number of
        // slots. Zero means that there is none, and then none is added.
        if (const std::size_t slots = in.count()) read_entries(check.add_default_skin(), slots);
        in.each([&] { read_skin(); });
        // A linked mesh gives its skin and its parent by name, and either may come later in the
        // file, so the links wait until all the skins are read.
        check.link_meshes();
        in.each([&] { read_event(); });
        in.each([&] { read_animation(); });
        check.finish();
    }

private:
    std::size_t choice(std::size_t choices) { return in.index(choices); }
    std::size_t bone() { return in.index(check.bones); }
    std::size_t slot() { return in.index(check.slots); }

    // An entry of the string table.
    Key name() {
        // Zero stands for no name, and any other number is one more than the place in the table.
        // With 3 strings, 0 to 3 are accepted, and 3 gives `strings[2]`.
        const std::size_t number = in.index(strings.size() + 1);
        return number == 0 ? std::nullopt : strings[number - 1];
    }

    // The name of a picture, which must be there.
    std::string_view path_or(Key fallback) {
        const Key path = name();
        // The caller dereferences neither name itself: one of the two must exist before a view of
        // it is returned.
        require(path || fallback);
        return path ? *path : *fallback;
    }

    void skip_nonessential(std::size_t size) {
        // These bytes are there only if the header's flag is set. Skipping them in a file without
        // them would shift everything read afterwards.
        if (nonessential) in.skip(size);
    }

    void read_header() {
        in.text();  // the hash
        // A missing version becomes an empty string, which fails the test as a wrong version does;
        // "3.8.99" passes.
        require(in.text().value_or("").starts_with("3.8"));
        in.skip_reals(4);
        nonessential = in.flag();
        if (!nonessential) return;
        in.real();
        in.text();
        in.text();
    }

    void read_bone() {
        const Key bone_name = in.text();
        const bool has_parent = check.bones > 0;
        // The first bone is the root and has no parent field. For the others the index is checked
        // against the bones added so far, so the sixth may name 0 to 4, but neither itself nor a
        // later one. This is why `add_bone` comes last.
        if (has_parent) bone();
        check_angle(in.real());
        in.skip_reals(4);  // the position and the scale
        check_angle(in.real());
        check_angle(in.real());
        in.real();  // the length
        choice(5);  // the transform mode
        in.flag();
        skip_nonessential(color_size);
        check.add_bone(bone_name, has_parent);
    }

    void read_slot() {
        const Key slot_name = in.text();
        bone();
        in.skip(2 * color_size);
        // The slot's first attachment may be none, but its number must still fit the string table.
        name();
        choice(4);  // the blend mode
        check.add_slot(slot_name);
    }

    // Answers the bones.
    std::vector<std::size_t> constraint_head() {
        in.text();
        in.number();
        in.flag();
        std::vector<std::size_t> constrained;
        in.each([&] { constrained.push_back(bone()); });
        return constrained;
    }

    // The constraint itself and each key of its timeline hold these same fields in the same order,
    // so both are read here. The three bytes are the bend direction, compress and stretch; the
    // constraint has one more flag, which keys lack.
    void read_ik_settings() {
        check_mix(in.real());
        in.real();
        in.skip(3);
    }

    void read_ik_constraint() {
        const std::vector<std::size_t> constrained = constraint_head();
        bone();
        read_ik_settings();
        in.flag();
        check.add_ik_constraint(constrained);
    }

    // The order is rotate, translate, scale and shear. Only the first and the last go through
    // `check_mix`.
    void read_transform_mixes() {
        check_mix(in.real());
        in.skip_reals(2);
        check_mix(in.real());
    }

    void read_transform_constraint() {
        const std::vector<std::size_t> constrained = constraint_head();
        bone();
        const bool local = in.flag();
        in.flag();
        check_angle(in.real());
        in.skip_reals(4);
        check_angle(in.real());
        read_transform_mixes();
        check.add_transform_constraint(constrained, local);
    }

    void read_path_constraint() {
        const std::vector<std::size_t> constrained = constraint_head();
        slot();
        choice(2);                             // the position mode
        choice(3);                             // the spacing mode
        // The index must be read even if its value did not matter; 0 is the tangent mode, the
        // first of the three.
        const bool tangents = choice(3) == 0;  // the rotate mode
        check_angle(in.real());
        in.skip_reals(4);
        check.add_path_constraint(constrained, tangents);
    }

    void read_skin() {
        const std::size_t skin = check.add_skin(name());
        // Four lists follow the name, each a count and then that many indexes. The limits stand in
        // the order of the lists: bones, IK, transform and path constraints.
        for (const std::size_t limit :
             {check.bones, check.ik_constraints, transform_constraints, path_constraints}) {
            in.each([&] { in.index(limit); });
        }
        read_entries(skin, in.count());
    }

    void read_entries(std::size_t skin, std::size_t slots) {
        for (; slots > 0; --slots) {
            const std::size_t owner = slot();
            in.each([&] {
                const Key key = name();
                const Key own_name = name();
                // The key is what the skin files the attachment under. Without a name of its own
                // the attachment takes the key, which may then serve as the path of its picture
                // too.
                read_attachment(skin, owner, key, own_name ? own_name : key);
            });
        }
    }

    void read_attachment(std::size_t skin, std::size_t owner, Key key, Key own_name) {
        switch (static_cast<AttachmentType>(in.kind(7))) {
            case AttachmentType::region: {
                const std::string_view path = path_or(own_name);
                check_angle(in.real());
                in.skip_reals(6);
                in.skip(color_size);
                return check.add_region(skin, owner, key, path);
            }
            case AttachmentType::mesh: return read_mesh(skin, owner, key, path_or(own_name));
            case AttachmentType::linked_mesh: {
                const std::string_view path = path_or(own_name);
                in.skip(color_size);
                const Key of_skin = name();
                const Key parent = name();
                in.flag();
                skip_nonessential(8);
                return check.add_linked_mesh(skin, owner, key, path, of_skin, parent);
            }
            case AttachmentType::path: {
                const bool closed = in.flag();
                const bool constant_speed = in.flag();
                const Shape shape = vertices(in.count());
                // The file does not say how many lengths there are. There is one for every three
                // vertices, so 12 vertices are followed by 4 lengths.
                std::vector<float> lengths;
                while (lengths.size() < shape.vertices / 3) lengths.push_back(in.real());
                skip_nonessential(color_size);
                return check.add_path(skin, owner, key, shape, closed, constant_speed, lengths);
            }
            case AttachmentType::point:
                in.skip_reals(3);
                skip_nonessential(color_size);
                return check.add_point(skin, owner, key);
            // A clipping attachment is an outline with a slot's index in front of it, so it joins
            // the bounding box in the code after the switch.
            case AttachmentType::clipping: slot(); break;
            case AttachmentType::bounding_box: break;
        }
        add_outline(skin, owner, key, vertices(in.count()));
    }

    // The vertices are an argument, so they have been read before this body skips the colour,
    // which is the order of the file. Doing both in one expression at the call would not make that
    // plain.
    void add_outline(std::size_t skin, std::size_t owner, Key key, Shape shape) {
        skip_nonessential(color_size);
        check.add_outline(skin, owner, key, shape);
    }

    void read_mesh(std::size_t skin, std::size_t owner, Key key, std::string_view path) {
        in.skip(color_size);
        // Each picture point is a pair of reals. The mesh has as many vertices as picture points,
        // and the file does not repeat the number, so it is passed on to `vertices`.
        const std::size_t picture_points = in.each([&] { in.skip_reals(2); });
        std::vector<std::size_t> triangles;
        in.each([&] { triangles.push_back(in.half_word()); });
        const Shape shape = vertices(picture_points);
        const std::size_t hull = in.number();
        if (nonessential) in.each([&] { in.skip(2); });
        skip_nonessential(8);
        // The triangles come before the vertices in the file, so they are collected first and
        // judged here, where both are known.
        check.add_mesh(skin, owner, key, path, shape, picture_points, triangles, hull);
    }

    // `vertices` counts the corners, and `points` the positions that make them up. Without weights
    // they are equal: 4 vertices are 8 reals and 4 points. With weights each vertex has a count of
    // bones, and for each bone an index, x, y and weight, so two vertices held by 1 and 3 bones
    // give 2 vertices and 4 points.
    Shape vertices(std::size_t count) {
        Shape shape{count, 0};
        if (!in.flag()) {
            in.skip_reals(2 * count);
            shape.points = count;
            return shape;
        }
        for (std::size_t vertex = 0; vertex < count; ++vertex) {
            shape.points += in.each([&] {
                bone();
                in.skip_reals(3);
            });
        }
        return shape;
    }

    void read_event() {
        name();
        in.number();
        in.real();
        in.text();
        // A missing path and an empty one both mean no sound. The answer is kept by the event's
        // index, since it decides the length of that event's keys in the animations.
        const bool has_audio = !in.text().value_or("").empty();
        if (has_audio) in.skip_reals(2);  // volume and balance
        event_audio.push_back(has_audio);
    }

    void read_animation() {
        in.text();
        // The index of the target is read as an argument, before the call goes through that
        // target's own list of timelines.
        in.each([&] { read_timelines(slot(), &BinaryCheck::read_slot_timeline); });
        in.each([&] { read_timelines(bone(), &BinaryCheck::read_bone_timeline); });
        in.each([&] {
            // An IK or transform constraint has a single timeline, so its keys follow the index
            // directly, with no list and no kind in between.
            in.index(check.ik_constraints);
            read_keys(true, [&] { read_ik_settings(); });
        });
        in.each([&] {
            in.index(transform_constraints);
            read_keys(true, [&] { read_transform_mixes(); });
        });
        in.each([&] { read_timelines(in.index(path_constraints), &BinaryCheck::read_path_timeline); });
        in.each([&] { read_deform_timelines(in.index(check.skins())); });
        // A file without a draw order or without events has no keys of them.
        read_keys(
            false, [&] { read_moves(); }, true);

        std::vector<float> times;
        in.each([&] { times.push_back(read_event_key()); });
        if (!times.empty()) check.check_times(times);
    }

    void read_timelines(std::size_t target, void (BinaryCheck::*read_one)(std::size_t)) {
        in.each([&] { (this->*read_one)(target); });
    }

    // Each key is a time, a value and, but for the last and for keys that switch, a curve.
    template <class ReadValue>
    void read_keys(bool curved, ReadValue read_value, bool may_be_none = false) {
        std::vector<float> times;
        for (std::size_t left = in.count(); left > 0; --left) {
            times.push_back(in.real());
            read_value();
            // Three keys have two curves, after the first and the second. Reading one after the
            // third would take the byte of whatever comes next.
            if (left > 1 && curved) read_curve();
        }
        // An empty timeline goes to `check_times` like any other, unless the caller allows there
        // to be none.
        if (!may_be_none || !times.empty()) check.check_times(times);
    }

    void read_curve() {
        // Kinds 0 and 1, linear and stepped, have no data. Kind 2 is followed by four reals, of
        // which the second and the fourth are heights.
        if (in.kind(3) != 2) return;
        // A Bézier curve's handles
        in.real();
        check_curve_height(in.real());
        in.real();
        check_curve_height(in.real());
    }

    void read_slot_timeline(std::size_t) {
        // Kind 0 switches the attachment and so has no curves, 1 sets one colour, and 2 a light
        // and a dark one.
        switch (in.kind(3)) {
            case 0: return read_keys(false, [&] { name(); });
            case 1: return read_keys(true, [&] { in.skip(color_size); });
            default: return read_keys(true, [&] { in.skip(2 * color_size); });
        }
    }

    void read_bone_timeline(std::size_t) {
        // Kind 0 is a rotation with one angle and 3 a shear with two. Kinds 1 and 2, translation
        // and scale, have two plain reals.
        switch (in.kind(4)) {
            case 0: return read_keys(true, [&] { check_angle(in.real()); });
            case 3:
                return read_keys(true, [&] {
                    check_angle(in.real());
                    check_angle(in.real());
                });
            default: return read_keys(true, [&] { in.skip_reals(2); });
        }
    }

    void read_path_timeline(std::size_t) {
        // Kind 2 sets both mixes, rotate and translate; the position and the spacing are one real
        // each.
        const std::size_t reals = in.kind(3) == 2 ? 2 : 1;
        read_keys(true, [&] { in.skip_reals(reals); });
    }

    void read_deform_timelines(std::size_t skin) {
        in.each([&] {
            const std::size_t target = slot();
            in.each([&] {
                // The limit depends on the attachment, so it is looked up once for each timeline
                // and then holds for all its keys.
                const std::size_t offsets = check.deform_offsets(skin, target, name());
                read_keys(true, [&] {
                    const std::size_t count = in.count();
                    // The start is written only when there are offsets; reading it for a count of
                    // 0 would take bytes of the next field.
                    const std::size_t start = count > 0 ? in.number() : 0;
                    in.skip_reals(count);
                    // `start` is tested first, since the subtraction would wrap below zero
                    // otherwise. With 8 offsets and a start of 6, a count of 2 passes and one of 3
                    // does not.
                    require(start <= offsets && count <= offsets - start);
                });
            });
        });
    }

    void read_moves() {
        std::vector<SkeletonCheck::Move> moves;
        in.each([&] {
            const std::size_t moved = slot();
            moves.push_back({moved, static_cast<int>(in.number())});
        });
        // The moves of one key are judged together, once all are read.
        check.check_moves(moves);
    }

    float read_event_key() {
        const float time = in.real();
        const std::size_t event = in.index(event_audio.size());
        in.number();
        in.real();
        // The string is there only if the flag is set. The two reals depend on the event's
        // declaration, not on anything in the key.
        if (in.flag()) in.text();
        if (event_audio[event]) in.skip_reals(2);
        return time;
    }

    spine_format::ByteReader in;
    SkeletonCheck check;
    bool nonessential = false;
    std::vector<Key> strings;
    std::vector<bool> event_audio;  // whether each event has a sound, whose volume and balance follow
    std::size_t transform_constraints = 0;
    std::size_t path_constraints = 0;
};

}  // namespace

bool check_binary_skeleton(std::span<const std::uint8_t> bytes, const RegionNames& regions) {
    // Only a refusal becomes false. Other exceptions, such as a failed allocation, go on to the
    // caller.
    try {
        BinaryCheck(bytes, regions).run();
        return true;
    } catch (const Refused&) {
        return false;
    }
}

}  // namespace lvx::spine_files
