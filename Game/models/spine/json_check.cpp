#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <variant>

#include "models/spine/file_check.h"

namespace lvx::spine_files {
namespace {

// A JSON document as the kit's reader sees it: members keep their order and their duplicates, and a member is
// found by its first appearance. Asking for a value as something that it is not is refused. An absent member
// and null are alike, and have no items.
class Json {
public:
    static Json parse(std::string_view text);

    const Json& operator[](std::string_view member) const {
        static const Json absent;
        const std::vector<Json>& members = items();
        const auto found = std::ranges::find(members, member, &Json::name);
        return found == members.end() ? absent : *found;
    }

    explicit operator bool() const { return !std::holds_alternative<std::monostate>(value); }

    const std::vector<Json>& items() const {
        static const std::vector<Json> none;
        return *this ? as<std::vector<Json>>() : none;
    }

    std::string_view key() const { return name; }
    bool is_text() const { return std::holds_alternative<std::string>(value); }
    std::string_view text() const { return as<std::string>(); }

    float real() const {
        require(std::abs(as<double>()) <= std::numeric_limits<float>::max());
        return static_cast<float>(as<double>());
    }

    int integer() const {
        using Limits = std::numeric_limits<int>;
        require(as<double>() >= Limits::min() && as<double>() <= Limits::max());
        return static_cast<int>(as<double>());
    }

    float real(float fallback) const { return *this ? real() : fallback; }
    int integer(int fallback) const { return *this ? integer() : fallback; }
    bool flag(bool fallback) const { return *this ? as<bool>() : fallback; }

private:
    class Parser;

    template <class T>
    const T& as() const {
        const T* const held = std::get_if<T>(&value);
        require(held);
        return *held;
    }

    std::string name;
    std::variant<std::monostate, bool, double, std::string, std::vector<Json>> value;
};

// Takes the parser's events. Answering false stops it.
class Json::Parser {
public:
    bool null() { return add(std::monostate()); }
    bool boolean(bool flag) { return add(flag); }
    bool number_integer(double number) { return add(number); }
    bool number_unsigned(double number) { return add(number); }
    bool number_float(double number, const std::string&) { return add(number); }
    bool string(std::string& text) { return add(text); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const std::exception&) { return false; }

    bool key(std::string& text) {
        next_name = text;
        return true;
    }

    std::vector<Json> document;

private:
    // As deep as the kit's reader goes: a skeleton nests ten deep.
    static constexpr std::size_t deepest = 32;

    bool add(decltype(value) added) {
        Json& item = open_lists.back()->emplace_back();
        item.name = std::exchange(next_name, {});
        item.value = std::move(added);
        return true;
    }

    bool open() {
        add(std::vector<Json>());
        open_lists.push_back(&std::get<std::vector<Json>>(open_lists.back()->back().value));
        return open_lists.size() <= deepest;
    }

    bool close() {
        open_lists.pop_back();
        return true;
    }

    std::vector<std::vector<Json>*> open_lists{&document};
    std::string next_name;
};

Json Json::parse(std::string_view text) {
    Parser parser;
    require(nlohmann::json::sax_parse(text, &parser));
    return std::move(parser.document.front());
}

using Value = const Json&;

// One of the words; the first for null.
void check_choice(Value word, std::initializer_list<std::string_view> words) {
    require(!word || std::ranges::find(words, word.text()) != words.end());
}

std::size_t index(Value number, std::size_t limit) {
    require(number.integer() >= 0 && static_cast<std::size_t>(number.integer()) < limit);
    return number.integer();
}

std::string_view text_or(Value text, std::string_view fallback) { return text ? text.text() : fallback; }

void check_point(Value x, Value y, float fallback = 0) {
    x.real(fallback);
    y.real(fallback);
}

// Pairs of numbers; answers how many.
std::size_t check_points(Value list) {
    const std::vector<Json>& numbers = list.items();
    require(numbers.size() % 2 == 0);
    for (Value number : numbers) number.real();
    return numbers.size() / 2;
}

// "RRGGBBAA"
void check_color(Value hex) {
    if (!hex) return;
    const std::string_view digits = hex.text();
    const char* const end = digits.data() + digits.size();
    std::uint32_t rgba = 0;
    require(digits.size() == 8 && std::from_chars(digits.data(), end, rgba, 16).ptr == end);
}

void check_placement(Value json) {
    check_point(json["x"], json["y"]);
    json["rotation"].real(0);
    check_point(json["scaleX"], json["scaleY"], 1);
    check_point(json["shearX"], json["shearY"]);
}

void check_ik_settings(Value json) {
    json["mix"].real(1);
    json["softness"].real(0);
    json["bendPositive"].flag(true);
    json["compress"].flag(false);
    json["stretch"].flag(false);
}

void check_transform_mixes(Value json) {
    for (const char* const mix : {"rotateMix", "translateMix", "scaleMix", "shearMix"}) json[mix].real(1);
}

void check_event_values(Value json) {
    json["int"].integer(0);
    json["float"].real(0);
    text_or(json["string"], "");
}

void check_curve(Value key) {
    Value first = key["curve"];
    if (!first || first.is_text()) return check_choice(first, {"linear", "stepped"});
    check_point(first, key["c2"]);
    check_point(key["c3"], key["c4"], 1);
}

// The file refers to things by name.
class Names {
public:
    void add(std::string_view name) { require(numbers.emplace(name, numbers.size()).second); }

    std::size_t operator[](Value name) const { return (*this)[name.text()]; }
    std::size_t operator[](std::string_view name) const {
        const auto found = numbers.find(name);
        require(found != numbers.end());
        return found->second;
    }

private:
    std::map<std::string_view, std::size_t> numbers;
};

// Goes through the document as the kit's reader does.
class JsonCheck {
public:
    explicit JsonCheck(const RegionNames& regions) : check(regions) {}

    void run(Value root) {
        if (Value version = root["skeleton"]["spine"]) require(version.text().starts_with("3.8"));
        for (Value bone : root["bones"].items()) read_bone(bone);
        for (Value slot : root["slots"].items()) read_slot(slot);
        for (Value constraint : root["ik"].items()) read_ik_constraint(constraint);
        for (Value constraint : root["transform"].items()) read_transform_constraint(constraint);
        for (Value constraint : root["path"].items()) read_path_constraint(constraint);
        for (Value skin : root["skins"].items()) read_skin(skin);
        check.link_meshes();
        for (Value event : root["events"].items()) read_event(event);
        for (Value animation : root["animations"].items()) read_animation(animation);
        check.finish();
    }

private:
    void read_bone(Value json) {
        text_or(json["name"], "");
        if (Value parent = json["parent"]) bones[parent];
        check_placement(json);
        json["length"].real(0);
        check_choice(json["transform"], {"normal", "onlyTranslation", "noRotationOrReflection", "noScale",
                                         "noScaleOrReflection"});
        json["skin"].flag(false);
        bones.add(json["name"].text());
        check.add_bone(bool(json["parent"]));
    }

    void read_slot(Value json) {
        slots.add(json["name"].text());
        bones[json["bone"]];
        check_color(json["color"]);
        text_or(json["attachment"], "");
        check_choice(json["blend"], {"normal", "additive", "multiply", "screen"});
        check.add_slot();
    }

    // The fields that every kind of constraint has. Answers the bones.
    std::vector<std::size_t> read_constraint(Value json, Names& kind) {
        kind.add(json["name"].text());
        json["order"].integer(0);
        json["skin"].flag(false);
        std::vector<std::size_t> constrained;
        for (Value bone : json["bones"].items()) constrained.push_back(bones[bone]);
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
        read_constraint(json, transforms);
        bones[json["target"]];
        json["local"].flag(false);
        json["relative"].flag(false);
        for (const char* const offset : {"rotation", "x", "y", "scaleX", "scaleY", "shearY"}) {
            json[offset].real(0);
        }
        check_transform_mixes(json);
    }

    void read_path_constraint(Value json) {
        read_constraint(json, paths);
        slots[json["target"]];
        check_choice(json["positionMode"], {"percent", "fixed"});
        check_choice(json["spacingMode"], {"length", "fixed", "percent"});
        check_choice(json["rotateMode"], {"tangent", "chain", "chainScale"});
        for (const char* const setting : {"rotation", "position", "spacing"}) json[setting].real(0);
        json["rotateMix"].real(1);
        json["translateMix"].real(1);
    }

    void read_skin(Value json) {
        skins.add(json["name"].text());
        const std::size_t skin = check.add_skin(text_or(json["name"], ""));
        for (Value bone : json["bones"].items()) bones[bone];
        for (Value name : json["ik"].items()) ik_constraints[name];
        for (Value name : json["transform"].items()) transforms[name];
        for (Value name : json["path"].items()) paths[name];
        for (Value entries : json["attachments"].items()) {
            const std::size_t slot = slots[entries.key()];
            for (Value entry : entries.items()) read_attachment(skin, slot, entry);
        }
    }

    void read_attachment(std::size_t skin, std::size_t slot, Value json) {
        const std::string_view type = json["type"] ? json["type"].text() : "region";
        const std::string_view path = text_or(json["path"], text_or(json["name"], json.key()));
        const std::string_view key = json.key();
        if (type == "region") {
            check_placement(json);
            check_point(json["width"], json["height"], 32);
            return check.add_region(skin, slot, key, path);
        }
        if (type == "mesh" || type == "linkedmesh") {
            if (!json["parent"]) return read_mesh(skin, slot, key, path, json);
            const std::string_view of_skin = text_or(json["skin"], "");
            const std::string_view parent = text_or(json["parent"], "");
            json["deform"].flag(true);
            return check.add_linked_mesh(skin, slot, key, path, of_skin, parent);
        }
        if (type == "point") return check.add_point(skin, slot, key);
        if (type == "path") {
            const Shape shape = vertices(json["vertices"], json["vertexCount"].integer());
            const std::vector<Json>& lengths = json["lengths"].items();
            for (Value length : lengths) length.real();
            const bool closed = json["closed"].flag(false);
            json["constantSpeed"].flag(true);
            return check.add_path(skin, slot, key, shape, closed, lengths.size());
        }
        require(type == "boundingbox" || type == "clipping");
        check.add_outline(skin, slot, key, vertices(json["vertices"], json["vertexCount"].integer()));
    }

    void read_mesh(std::size_t skin, std::size_t slot, std::string_view key, std::string_view path,
                   Value json) {
        const std::size_t picture_points = check_points(json["uvs"]);
        const Shape shape = vertices(json["vertices"], picture_points);
        std::vector<std::size_t> triangles;
        for (Value corner : json["triangles"].items()) triangles.push_back(index(corner, 1 << 16));
        check.add_mesh(skin, slot, key, path, shape, picture_points, triangles);
    }

    // Two numbers for each vertex; or, for each, a count and then bone, x, y and weight that many times.
    Shape vertices(Value list, std::size_t count) {
        const std::vector<Json>& numbers = list.items();
        if (numbers.size() == count * 2) return {count, check_points(list)};

        Shape shape;
        for (auto next = numbers.begin(); next != numbers.end(); ++shape.vertices) {
            const std::size_t room = (numbers.end() - next - 1) / 4;
            for (std::size_t left = index(*next++, room + 1); left > 0; --left, next += 4) {
                next[1].real();
                next[2].real();
                index(next[0], check.bones);
                next[3].real();
                ++shape.points;
            }
        }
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
        for (Value skin : json["deform"].items()) read_deform_timelines(skins[skin.key()], skin);
        read_keys(either(json["drawOrder"], json["draworder"]), [&](Value key) { read_moves(key); });

        std::vector<float> times;
        for (Value key : json["events"].items()) {
            events[key["name"]];
            times.push_back(key["time"].real(0));
            check_event_values(key);
        }
        check.check_times(times);
    }

    // For the members that have two spellings.
    static Value either(Value first, Value second) { return first ? first : second; }

    template <class ReadValue>
    void read_keys(Value list, ReadValue read_value) {
        std::vector<float> times;
        for (Value key : list.items()) {
            times.push_back(key["time"].real(0));
            read_value(key);
            check_curve(key);
        }
        check.check_times(times);
    }

    void read_slot_timeline(std::size_t, Value keys) {
        const std::string_view type = keys.key();
        if (type == "attachment") return read_keys(keys, [](Value key) { text_or(key["name"], ""); });
        require(type == "color" || type == "twoColor");
        read_keys(keys, [&](Value key) { check_color(key[type == "color" ? "color" : "light"]); });
    }

    void read_bone_timeline(std::size_t, Value keys) {
        const std::string_view type = keys.key();
        if (type == "translate" || type == "scale" || type == "shear") {
            return read_keys(keys,
                             [&](Value key) { check_point(key["x"], key["y"], type == "scale" ? 1 : 0); });
        }
        require(type == "rotate");
        read_keys(keys, [](Value key) { key["angle"].real(0); });
    }

    void read_path_timeline(std::size_t, Value keys) {
        const std::string_view type = keys.key();
        if (type == "position" || type == "spacing") {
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
                    const auto start = static_cast<std::size_t>(key["offset"].integer(0));
                    const std::vector<Json>& run = key["vertices"].items();
                    for (Value offset : run) offset.real();
                    require(start <= offsets && run.size() <= offsets - start);
                });
            }
        }
    }

    void read_moves(Value key) {
        std::vector<SkeletonCheck::Move> moves;
        for (Value move : key["offsets"].items()) {
            const std::size_t slot = slots[move["slot"]];
            moves.push_back({slot, move["offset"].integer(0)});
        }
        check.check_moves(moves);
    }

    SkeletonCheck check;
    Names bones, slots, ik_constraints, transforms, paths, skins, events;
};

}  // namespace

bool check_json_skeleton(std::string_view text, const RegionNames& regions) {
    try {
        const Json root = Json::parse(text);
        JsonCheck(regions).run(root);
        return true;
    } catch (const Refused&) {
        return false;
    }
}

}  // namespace lvx::spine_files
