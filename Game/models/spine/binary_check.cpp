#include <bit>

#include "models/spine/file_check.h"

namespace lvx::spine_files {
namespace {

// The fields of the binary file, big-endian. Reading past the end is refused.
class Fields {
public:
    explicit Fields(std::span<const std::uint8_t> bytes) : rest(bytes) {}

    void skip(std::size_t size) { take(size); }
    void skip_reals(std::size_t count) { take(count * 4); }
    unsigned byte() { return take(1)[0]; }
    bool flag() { return byte() != 0; }

    float real() {
        std::uint32_t word = 0;
        for (const std::uint8_t next : take(4)) word = word << 8 | next;
        return std::bit_cast<float>(word);
    }

    // Seven bits to a byte, the low ones first; five bytes at most.
    std::uint32_t number() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 7) {
            const unsigned group = byte();
            value |= (group & 0x7F) << shift;
            if (group < 0x80) break;
        }
        return value;
    }

    std::size_t index(std::size_t limit) {
        const std::uint32_t value = number();
        require(value < limit);
        return value;
    }

    // Every item takes a byte at least, so a count is never larger than what is left, its own bytes included.
    std::size_t count() {
        const std::size_t left = rest.size();
        return index(left);
    }

    template <class ReadItem>
    std::size_t each(ReadItem read_item) {
        const std::size_t items = count();
        for (std::size_t i = 0; i < items; ++i) read_item();
        return items;
    }

    // None for 0, which the kit reads as no text.
    std::optional<std::string_view> string() {
        const std::uint32_t size = number();
        if (size == 0) return std::nullopt;
        const auto bytes = take(size - 1);
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

private:
    std::span<const std::uint8_t> take(std::size_t size) {
        require(size <= rest.size());
        const auto taken = rest.first(size);
        rest = rest.subspan(size);
        return taken;
    }

    std::span<const std::uint8_t> rest;
};

enum class AttachmentType { region, bounding_box, mesh, linked_mesh, path, point, clipping };
constexpr std::size_t color_size = 4;

// Goes through the sections of the file, which come in a fixed order, as the kit's reader does.
class BinaryCheck {
public:
    BinaryCheck(std::span<const std::uint8_t> bytes, const RegionNames& regions)
        : in(bytes), check(regions) {}

    void run() {
        read_header();
        in.each([&] { strings.push_back(in.string()); });
        in.each([&] { read_bone(); });
        in.each([&] { read_slot(); });
        in.each([&] { read_ik_constraint(); });
        transform_constraints = in.each([&] { skip_transform_constraint(); });
        path_constraints = in.each([&] { skip_path_constraint(); });
        if (const std::size_t slots = in.count()) read_entries(check.add_skin("default"), slots);
        in.each([&] { read_skin(); });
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
    std::optional<std::string_view> name() {
        const std::size_t number = in.index(strings.size() + 1);
        return number == 0 ? std::nullopt : strings[number - 1];
    }
    std::string_view name_or(std::string_view when_none) { return name().value_or(when_none); }

    void skip_nonessential(std::size_t size) {
        if (nonessential) in.skip(size);
    }

    void read_header() {
        in.string();  // the hash
        require(in.string().value_or("").starts_with("3.8"));
        in.skip_reals(4);
        nonessential = in.flag();
        if (!nonessential) return;
        in.real();
        in.string();
        in.string();
    }

    void read_bone() {
        in.string();
        const bool has_parent = check.bones > 0;
        if (has_parent) bone();
        in.skip_reals(8);  // the setup pose, the shear and the length
        choice(5);         // the transform mode
        in.flag();
        skip_nonessential(color_size);
        check.add_bone(has_parent);
    }

    void read_slot() {
        in.string();
        bone();
        in.skip(2 * color_size);
        name();
        choice(4);  // the blend mode
        check.add_slot();
    }

    // Answers the bones.
    std::vector<std::size_t> constraint_head() {
        in.string();
        in.number();
        in.flag();
        std::vector<std::size_t> constrained;
        in.each([&] { constrained.push_back(bone()); });
        return constrained;
    }

    void skip_ik_settings() {
        in.skip_reals(2);
        in.skip(3);
    }

    void read_ik_constraint() {
        const std::vector<std::size_t> constrained = constraint_head();
        bone();
        skip_ik_settings();
        in.flag();
        check.add_ik_constraint(constrained);
    }

    void skip_transform_constraint() {
        constraint_head();
        bone();
        in.skip(2);
        in.skip_reals(10);
    }

    void skip_path_constraint() {
        constraint_head();
        slot();
        choice(2);  // the position mode
        choice(3);  // the spacing mode
        choice(3);  // the rotate mode
        in.skip_reals(5);
    }

    void read_skin() {
        const std::size_t skin = check.add_skin(name_or(""));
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
                const std::string_view key = name_or("");
                const std::string_view own_name = name_or(key);
                read_attachment(skin, owner, key, own_name);
            });
        }
    }

    void read_attachment(std::size_t skin, std::size_t owner, std::string_view key,
                         std::string_view own_name) {
        switch (static_cast<AttachmentType>(choice(7))) {
            case AttachmentType::region: {
                const std::string_view path = name_or(own_name);
                in.skip_reals(7);
                in.skip(color_size);
                return check.add_region(skin, owner, key, path);
            }
            case AttachmentType::mesh: return read_mesh(skin, owner, key, name_or(own_name));
            case AttachmentType::linked_mesh: {
                const std::string_view path = name_or(own_name);
                in.skip(color_size);
                const std::string_view of_skin = name_or("");
                const std::string_view parent = name_or("");
                in.flag();
                skip_nonessential(8);
                return check.add_linked_mesh(skin, owner, key, path, of_skin, parent);
            }
            case AttachmentType::path: {
                const bool closed = in.flag();
                in.flag();  // whether it is of constant speed
                const Shape shape = vertices(in.count());
                in.skip_reals(shape.vertices / 3);  // the lengths of its curves
                skip_nonessential(color_size);
                return check.add_path(skin, owner, key, shape, closed, shape.vertices / 3);
            }
            case AttachmentType::point:
                in.skip_reals(3);
                skip_nonessential(color_size);
                return check.add_point(skin, owner, key);
            case AttachmentType::clipping: slot(); break;
            case AttachmentType::bounding_box: break;
        }
        add_outline(skin, owner, key, vertices(in.count()));
    }

    void add_outline(std::size_t skin, std::size_t owner, std::string_view key, Shape shape) {
        skip_nonessential(color_size);
        check.add_outline(skin, owner, key, shape);
    }

    void read_mesh(std::size_t skin, std::size_t owner, std::string_view key, std::string_view path) {
        in.skip(color_size);
        const std::size_t picture_points = in.each([&] { in.skip_reals(2); });
        std::vector<std::size_t> triangles;
        in.each([&] {
            const unsigned high = in.byte();
            triangles.push_back(high << 8 | in.byte());
        });
        const Shape shape = vertices(picture_points);
        in.number();  // the length of the hull
        if (nonessential) in.each([&] { in.skip(2); });
        skip_nonessential(8);
        check.add_mesh(skin, owner, key, path, shape, picture_points, triangles);
    }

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
        in.string();
        const bool has_audio = !in.string().value_or("").empty();
        if (has_audio) in.skip_reals(2);  // volume and balance
        event_audio.push_back(has_audio);
    }

    void read_animation() {
        in.string();
        in.each([&] { read_timelines(slot(), &BinaryCheck::read_slot_timeline); });
        in.each([&] { read_timelines(bone(), &BinaryCheck::read_bone_timeline); });
        in.each([&] {
            in.index(check.ik_constraints);
            read_keys(true, [&] { skip_ik_settings(); });
        });
        in.each([&] {
            in.index(transform_constraints);
            read_keys(true, [&] { in.skip_reals(4); });
        });
        in.each([&] { read_timelines(in.index(path_constraints), &BinaryCheck::read_path_timeline); });
        in.each([&] { read_deform_timelines(in.index(check.skins())); });
        read_keys(false, [&] { read_moves(); });

        std::vector<float> times;
        in.each([&] { times.push_back(read_event_key()); });
        check.check_times(times);
    }

    void read_timelines(std::size_t target, void (BinaryCheck::*read_one)(std::size_t)) {
        in.each([&] { (this->*read_one)(target); });
    }

    // Each key is a time, a value and, but for the last and for keys that switch, a curve.
    template <class ReadValue>
    void read_keys(bool curved, ReadValue read_value) {
        std::vector<float> times;
        for (std::size_t left = in.count(); left > 0; --left) {
            times.push_back(in.real());
            read_value();
            if (left > 1 && curved) skip_curve();
        }
        check.check_times(times);
    }

    void skip_curve() {
        if (choice(3) == 2) in.skip_reals(4);  // a Bézier curve's handles
    }

    void read_slot_timeline(std::size_t) {
        switch (choice(3)) {
            case 0: return read_keys(false, [&] { name(); });
            case 1: return read_keys(true, [&] { in.skip(color_size); });
            default: return read_keys(true, [&] { in.skip(2 * color_size); });
        }
    }

    void read_bone_timeline(std::size_t) {
        const std::size_t reals = choice(4) == 0 ? 1 : 2;
        read_keys(true, [&] { in.skip_reals(reals); });
    }

    void read_path_timeline(std::size_t) {
        const std::size_t reals = choice(3) == 2 ? 2 : 1;
        read_keys(true, [&] { in.skip_reals(reals); });
    }

    void read_deform_timelines(std::size_t skin) {
        in.each([&] {
            const std::size_t target = slot();
            in.each([&] {
                const std::size_t offsets = check.deform_offsets(skin, target, name_or(""));
                read_keys(true, [&] {
                    const std::size_t count = in.count();
                    const std::size_t start = count > 0 ? in.number() : 0;
                    in.skip_reals(count);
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
        check.check_moves(moves);
    }

    float read_event_key() {
        const float time = in.real();
        const std::size_t event = in.index(event_audio.size());
        in.number();
        in.real();
        if (in.flag()) in.string();
        if (event_audio[event]) in.skip_reals(2);
        return time;
    }

    Fields in;
    SkeletonCheck check;
    bool nonessential = false;
    std::vector<std::optional<std::string_view>> strings;
    std::vector<bool> event_audio;  // whether each event has a sound, whose volume and balance follow
    std::size_t transform_constraints = 0;
    std::size_t path_constraints = 0;
};

}  // namespace

bool check_binary_skeleton(std::span<const std::uint8_t> bytes, const RegionNames& regions) {
    try {
        BinaryCheck(bytes, regions).run();
        return true;
    } catch (const Refused&) {
        return false;
    }
}

}  // namespace lvx::spine_files
