// The skeleton layer's pose: the order of the update, skins that list bones and constraints, and the three
// kinds of constraint. Every expectation is worked out by hand from the rules of the format.
#include <doctest/doctest.h>
#include <spine/spine.h>

#include <string>

#include "skeleton_text.h"

using namespace spine;
using namespace skeleton_text;

namespace {

// A skeleton without pictures, posed once.
struct Posed {
    explicit Posed(const std::string& text) : data(read_json(text)) {
        REQUIRE(data);
        skeleton.updateWorldTransform();
    }

    Bone& bone(const char* name) { return *skeleton.findBone(name); }
    Point origin(const char* name) { return {bone(name).world_x, bone(name).world_y}; }
    Point x_axis(const char* name) { return {bone(name).a, bone(name).c}; }
    Point y_axis(const char* name) { return {bone(name).b, bone(name).d}; }
    Point tip(const char* name) { return bone(name).local_to_world({bone(name).data.length, 0}); }

    std::unique_ptr<SkeletonData> data;
    Skeleton skeleton{data.get()};
};

}  // namespace

TEST_CASE(
    "spine: constraints apply in the order of their `order`, and one whose order is out of range never") {
    struct Case {
        int ik_order, transform_order;
        Point follower_axis;
    };
    // The follower copies the arm's rotation: 90 degrees once the arm aims at the goal above it.
    const Case cases[] = {{0, 1, {0, 1}}, {1, 0, {1, 0}}, {0, 5, {1, 0}}};
    for (const Case& test : cases) {
        INFO(test.ik_order, " ", test.transform_order);
        Posed posed(R"({"bones": [{"name": "root"}, {"name": "goal", "parent": "root", "y": 50},
            {"name": "arm", "parent": "root", "length": 10}, {"name": "follower", "parent": "root", "x": 100}],
            "ik": [{"name": "aim", "order": )" +
                    std::to_string(test.ik_order) + R"(, "bones": ["arm"], "target": "goal"}],
            "transform": [{"name": "copy", "order": )" +
                    std::to_string(test.transform_order) + R"(, "bones": ["follower"], "target": "arm",
                "translateMix": 0, "scaleMix": 0, "shearMix": 0}]})");
        check_near(posed.x_axis("arm"), {0, 1});
        check_near(posed.x_axis("follower"), test.follower_axis);
    }
}

TEST_CASE("spine: a local constraint reads a bone that a world constraint turned by its applied values") {
    // "turned" is turned to 90 degrees in the world; "copier" adds its local rotation to its own.
    Posed posed(R"({"bones": [{"name": "root"}, {"name": "target", "parent": "root", "rotation": 90},
        {"name": "turned", "parent": "root"}, {"name": "copier", "parent": "root", "x": 5}],
        "transform": [
            {"name": "world", "bones": ["turned"], "target": "target", "translateMix": 0, "scaleMix": 0, "shearMix": 0},
            {"name": "local", "order": 1, "bones": ["copier"], "target": "turned", "local": true, "relative": true,
             "translateMix": 0, "scaleMix": 0, "shearMix": 0}]})");
    check_near(posed.x_axis("turned"), {0, 1});
    check_near(posed.x_axis("copier"), {0, 1});
    CHECK(posed.bone("turned").arotation == doctest::Approx(90));
}

TEST_CASE("spine: bones and constraints that a skin lists are posed only while it is worn") {
    Posed posed(R"({"bones": [{"name": "root"}, {"name": "goal", "parent": "root", "y": 50},
        {"name": "arm", "parent": "root", "length": 10}, {"name": "reacher", "parent": "root", "length": 10},
        {"name": "extra", "parent": "root", "x": 10, "skin": true}],
        "ik": [{"name": "aim", "bones": ["arm"], "target": "goal", "skin": true},
               {"name": "reach", "order": 1, "bones": ["reacher"], "target": "extra"}],
        "skins": [{"name": "default", "attachments": {}},
                  {"name": "listing", "bones": ["extra"], "ik": ["aim"], "attachments": {}}]})");
    Skeleton& skeleton = posed.skeleton;
    // Not listed: the bone is never posed, and the constraints on it or listed with it do nothing.
    CHECK_FALSE(posed.bone("extra").active);
    check_near(posed.origin("extra"), {0, 0});
    check_near(posed.x_axis("arm"), {1, 0});
    check_near(posed.x_axis("reacher"), {1, 0});

    skeleton.setSkin(skeleton.data.findSkin("listing"));
    skeleton.updateWorldTransform();
    CHECK(posed.bone("extra").active);
    check_near(posed.origin("extra"), {10, 0});
    check_near(posed.x_axis("arm"), {0, 1});
    check_near(posed.x_axis("reacher"), {1, 0});

    // Taken off again: the bone keeps the pose it had, and the constraint lets go.
    skeleton.setSkin(skeleton.data.default_skin);
    skeleton.setBonesToSetupPose();
    skeleton.updateWorldTransform();
    CHECK_FALSE(posed.bone("extra").active);
    check_near(posed.origin("extra"), {10, 0});
    check_near(posed.x_axis("arm"), {1, 0});
}

TEST_CASE("spine: one bone stretched uniformly keeps its proportions") {
    Posed posed(R"({"bones": [{"name": "root"}, {"name": "goal", "parent": "root", "x": 20},
        {"name": "bone", "parent": "root", "length": 10}],
        "ik": [{"name": "ik", "bones": ["bone"], "target": "goal", "stretch": true, "uniform": true}]})");
    check_near(posed.x_axis("bone"), {2, 0});
    check_near(posed.y_axis("bone"), {0, 2});
}

TEST_CASE("spine: the four kinds of transform constraint, with their mixes and offsets") {
    // The bone sits at (1, 0) turned by 30 degrees in a parent turned by 90; the target at (10, 20), turned
    // by 90 degrees and scaled by 2 and 3.
    struct Case {
        const char* settings;
        Point origin, tip, y_axis;
    };
    const Case cases[] = {
        {R"("rotateMix": 0.5, "translateMix": 0.5, "scaleMix": 0.5, "shearMix": 0, "rotation": 10, "x": 5)",
         {5, 15.5f},
         {-0.1303f, 29.5954f},
         {-1.8794f, -0.6840f}},
        {R"("relative": true, "shearY": 30)", {10, 21}, {-7.3205f, 11}, {2.5981f, -1.5f}},
        {R"("local": true)", {-20, 10}, {-40, 10}, {0, -3}},
        {R"("local": true, "relative": true, "rotateMix": 0.5, "translateMix": 0.5, "scaleMix": 0.5,
            "shearMix": 0.5)",
         {-10, 6},
         {-24.4889f, 9.8823f},
         {-0.5176f, -1.9319f}},
    };
    for (const Case& test : cases) {
        INFO(test.settings);
        Posed posed(R"({"bones": [{"name": "root"}, {"name": "parent", "parent": "root", "rotation": 90},
            {"name": "bone", "parent": "parent", "x": 1, "rotation": 30, "length": 10},
            {"name": "target", "parent": "root", "x": 10, "y": 20, "rotation": 90, "scaleX": 2, "scaleY": 3}],
            "transform": [{"name": "t", "bones": ["bone"], "target": "target", )" +
                    std::string(test.settings) + "}]}");
        check_near(posed.origin("bone"), test.origin);
        check_near(posed.tip("bone"), test.tip);
        check_near(posed.y_axis("bone"), test.y_axis);
    }
}

TEST_CASE("spine: an absolute local constraint shears the bone's own pose, which shows an update later") {
    Posed posed(R"({"bones": [{"name": "root"}, {"name": "bone", "parent": "root", "length": 10},
        {"name": "target", "parent": "root", "shearY": 30}],
        "transform": [{"name": "t", "bones": ["bone"], "target": "target", "local": true, "rotateMix": 0,
            "translateMix": 0, "scaleMix": 0, "shearMix": 1}]})");
    check_near(posed.y_axis("bone"), {0, 1});
    CHECK(posed.bone("bone").shear_y == doctest::Approx(30));

    posed.skeleton.updateWorldTransform();
    check_near(posed.y_axis("bone"), {-0.5f, 0.8660f});
    CHECK(posed.bone("bone").shear_y == doctest::Approx(30));
}

TEST_CASE("spine: path constraints lay bones along the path") {
    // Two bones of length 10 at the origin; "carrier" is at (100, 0). The straight paths run up the y axis
    // from 0 to 30, with their control points at thirds, so a curve's parameter is a third of its length.
    const std::string up = R"("vertexCount": 6, "vertices": [0, -10, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40],
        "lengths": [30, 0])";
    // Up and back down again.
    const std::string closed =
        R"("closed": true, "vertexCount": 6, "vertices": [0, 10, 0, 0, 0, 10, 0, 20, 0, 30, 0, 20],
        "lengths": [30, 60])";
    // Straight but slow at both ends: y = 30 (3t² - 2t³).
    const std::string eased = R"("vertexCount": 6, "vertices": [0, 0, 0, 0, 0, 0, 0, 30, 0, 30, 0, 30],
        "lengths": [30, 0])";
    const std::string carried = R"("vertexCount": 6, "lengths": [30, 0], "vertices": [
        1, 3, 0, -10, 1, 1, 3, 0, 0, 1, 1, 3, 0, 10, 1, 1, 3, 0, 20, 1, 1, 3, 0, 30, 1, 1, 3, 0, 40, 1])";
    struct Case {
        std::string path, settings;
        Point first, first_tip, second, second_tip;
    };
    const Case cases[] = {
        {up, R"("position": 0.5, "spacingMode": "fixed", "spacing": 5)", {0, 15}, {0, 25}, {0, 20}, {0, 30}},
        // Halfway from the origin to those places, and turned by half of 90 - 45 degrees.
        {up,
         R"("position": 0.5, "spacingMode": "fixed", "spacing": 5, "rotation": -45, "rotateMix": 0.5,
            "translateMix": 0.5)",
         {0, 7.5f},
         {9.2388f, 11.3268f},
         {0, 10},
         {9.2388f, 13.8268f}},
        // A chain keeps the bones' lengths: the second starts at the tip of the first.
        {up, R"("position": 0.5, "spacing": 2, "rotateMode": "chain")", {0, 15}, {0, 25}, {0, 25}, {0, 35}},
        {up,
         R"("positionMode": "fixed", "position": 3, "spacingMode": "percent", "spacing": 0.25,
            "rotateMode": "chainScale")",
         {0, 3},
         {0, 10.5f},
         {0, 10.5f},
         {0, 18}},
        // Round the closed path to 52.5 of its 60, going down; then on past its end, going up.
        {closed, R"("position": 1.875)", {0, 7.5f}, {0, -2.5f}, {0, 2.5f}, {0, 12.5f}},
        {eased + R"(, "constantSpeed": false)", R"("position": 0.25)", {0, 4.6875f}, {0, 14.6875f}, {}, {}},
        // Measured in ten steps, between which the parameter goes evenly.
        {eased, R"("position": 0.25)", {0, 7.4466f}, {0, 17.4466f}, {}, {}},
        // The path hangs on a bone that comes last, so that bone must be posed first.
        {carried,
         R"("position": 0.5, "spacingMode": "fixed", "spacing": 5)",
         {100, 15},
         {100, 25},
         {100, 20},
         {100, 30}},
    };
    for (const Case& test : cases) {
        INFO(test.path, " ", test.settings);
        const bool both = test.second_tip.y != 0;
        Posed posed(R"({"bones": [{"name": "root"}, {"name": "first", "parent": "root", "length": 10},
            {"name": "second", "parent": "root", "length": 10}, {"name": "carrier", "parent": "root", "x": 100}],
            "slots": [{"name": "path", "bone": "root", "attachment": "path"}],
            "skins": [{"name": "default", "attachments": {"path": {"path": {"type": "path", )" +
                    test.path + R"(}}}}],
            "path": [{"name": "p", "target": "path", "bones": )" +
                    (both ? R"(["first", "second"])" : R"(["first"])") + ", " + test.settings + "}]}");
        check_near(posed.origin("first"), test.first);
        check_near(posed.tip("first"), test.first_tip);
        if (both) check_near(posed.origin("second"), test.second);
        if (both) check_near(posed.tip("second"), test.second_tip);
    }
}

TEST_CASE("spine: a slot keeps its deformation only for an attachment that deforms as the one before") {
    const std::string text =
        "p.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nr\n"
        "  rotate: false\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: -1\n";
    Atlas atlas(text.c_str(), static_cast<int>(text.size()), "", nullptr, false);
    AtlasAttachmentLoader loader(&atlas);
    const std::string mesh =
        R"({"type": "mesh", "path": "r", "uvs": [0, 0, 1, 0, 1, 1], "vertices": [0, 0, 9, 0, 9, 9],
        "triangles": [0, 1, 2]})";
    const std::string skeleton_text = R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "mesh"}],
        "skins": [{"name": "default", "attachments": {"s": {"mesh": )" +
                                      mesh + R"(, "other": )" + mesh + R"(,
            "linked": {"type": "linkedmesh", "path": "r", "parent": "mesh"},
            "own": {"type": "linkedmesh", "path": "r", "parent": "mesh", "deform": false},
            "region": {"path": "r"}}}}]})";
    std::unique_ptr<SkeletonData> data(SkeletonJson(&loader).readSkeletonData(skeleton_text.c_str()));
    REQUIRE(data);
    const std::pair<const char*, bool> cases[] = {{"mesh", true},   {"linked", true},  {"own", false},
                                                  {"other", false}, {"region", false}, {"", false}};
    for (const auto& [name, kept] : cases) {
        INFO(name);
        Skeleton skeleton(data.get());
        Slot& slot = *skeleton.getSlots()[0];
        slot.deform = {1, 2, 3, 4, 5, 6};
        skeleton.update(2);
        slot.setAttachment(skeleton.find_attachment(0, name));
        CHECK(slot.deform.empty() == !kept);
        CHECK(slot.attachment_time == (std::string_view(name) == "mesh" ? 0 : 2));
    }
}
