// The arithmetic of our own skeleton layer. The script tests cover the readers and the kinds of timeline.
#include <doctest/doctest.h>
#include <spine/spine.h>

#include <string>
#include <utility>

#include "skeleton_text.h"

using namespace spine;
using namespace skeleton_text;

namespace {

// The listener is a plain function with no state of its own, so what it hears gathers here. Every
// Puppet shares it, and each step empties it.
std::string heard;

// Writes one "animation:kind " entry per call. The names in kinds must stand in the order of
// EventType, which indexes them; a keyed event brings its own name instead, and kinds is not read
// for it.
void listen(AnimationState*, EventType type, TrackEntry* entry, Event* event) {
    constexpr const char* kinds[] = {"start", "interrupt", "end", "complete", "dispose"};
    heard += std::string(entry->animation->name.view()) + ':';
    heard += (event ? event->getData().getName().buffer() : kinds[type]) + std::string(" ");
}

struct NoTextures : TextureLoader {
    // At 100 by 100, a texture coordinate times 100 is a place in pixels.
    void load(AtlasPage& page, const String&) override { page.width = page.height = 100; }
    void unload(void*) override {}
};

// A skeleton without pictures, whose animations cross-fade for a second.
struct Puppet {
    // The mix is set before any animation is, so that each change of animation takes a second and
    // the elapsed seconds are also its share. The first step poses the skeleton and clears what
    // was heard.
    explicit Puppet(const std::string& text) : data(read_json(text)) {
        state_data.setDefaultMix(1);
        state.setListener(listen);
        step(0);
    }

    // Answers the events since the last step.
    std::string step(float seconds) {
        // The order matters: time moves on, the animations then set the bones' local values, and
        // only after that can the world transforms be worked out from them.
        state.update(seconds);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        return std::exchange(heard, {});
    }

    // Starts a looping animation and moves on at once. The events of that step are dropped, so a
    // test of events must call the state and step itself.
    void play(const char* animation, float seconds, std::size_t track = 0) {
        state.setAnimation(track, animation, true);
        step(seconds);
    }

    // A bone's world transform: where its origin is, and where it takes the two axes.
    Frame frame(const char* name) {
        // The bone must exist, as the result of the search is used unchecked. The axes are the
        // columns of the matrix: (a, c) for x and (b, d) for y.
        const Bone& bone = *skeleton.findBone(name);
        return {{{bone.a, bone.c}, {bone.b, bone.d}}, {bone.world_x, bone.world_y}};
    }

    // The order of these members is the order they are built in: the skeleton and the state's data
    // point into data, and the state into its own data. Destruction runs the other way, so nothing
    // outlives what it points to.
    std::unique_ptr<SkeletonData> data;
    Skeleton skeleton{data.get()};
    AnimationStateData state_data{data.get()};
    AnimationState state{&state_data};
};

}  // namespace

TEST_CASE("spine: each transform mode leaves out its part of a turned, scaled and reflected parent") {
    // The axes expected before the skeleton's own scale. The parent's are (0, 2) and (3, 0); in
    // the normal mode the child, turned by 90, takes the parent's y axis as its x, (3, 0), and the
    // parent's x axis reversed as its y, (0, -2).
    const std::pair<std::string, Axes> modes[] = {
        {"normal", {{3, 0}, {0, -2}}},
        {"onlyTranslation", {{0, 1}, {-1, 0}}},
        {"noRotationOrReflection", {{0, 2}, {-6, 0}}},  // the skeleton's x scale counts twice across
        {"noScale", {{1, 0}, {0, -1}}},
        {"noScaleOrReflection", {{1, 0}, {0, 1}}},
    };
    for (const auto& [mode, expected] : modes) {
        INFO(mode);
        Puppet puppet(R"({"bones": [{"name": "parent", "rotation": 90, "scaleX": 2, "scaleY": -3},
            {"name": "child", "parent": "parent", "x": 5, "y": 1, "rotation": 90, "transform": ")" +
                      mode + "\"}]}");
        puppet.skeleton.setScaleX(-2);  // which every mode keeps
        puppet.step(0);
        // The origin is the same in every mode, as a mode affects only the axes: 5 * (0, 2) + 1 *
        // (3, 0) = (3, 10), and the skeleton's x scale of -2 makes it (-6, 10).
        check_near(puppet.frame("child").origin, {-6, 10});
        check_near(puppet.frame("child").axes.x, expected.x.scaled({-2, 1}));
        check_near(puppet.frame("child").axes.y, expected.y.scaled({-2, 1}));
    }
}

TEST_CASE("spine: inverse kinematics") {
    struct Case {
        std::string upper, constraint;
        Point goal, joint, tip;
    };
    const std::string one = R"("bones": ["upper"])";
    const std::string two = R"("bones": ["upper", "lower"])";
    // The bones are 30 and 40 long, so a goal 50 away makes a right triangle, with the joint at
    // (18, -24) or, bent the other way, (18, 24). Past 70 they lie straight toward the goal;
    // nearer than 10 they fold, and the tip stops 10 from the origin. One bone halfway mixed turns
    // 45 degrees: 30 * 0.7071 = 21.213. Compressing it to 15 halves the child's length too, so the
    // tip is at 15 + 20 = 35.
    const Case cases[] = {
        {"", one, {0, 5}, {0, 30}, {0, 70}},
        {"", one + R"(, "mix": 0.5)", {0, 5}, {21.213f, 21.213f}, {49.497f, 49.497f}},
        {"", one + R"(, "compress": true)", {0, 15}, {0, 15}, {0, 35}},
        {"", one + R"(, "stretch": true)", {-60, 0}, {-60, 0}, {-140, 0}},
        {R"(, "scaleX": -1)", one, {0, 5}, {0, 30}, {0, 70}},
        {R"(, "transform": "onlyTranslation")", one, {0, 5}, {0, 30}, {0, 70}},
        {"", two, {50, 0}, {18, -24}, {50, 0}},
        {"", two + R"(, "bendPositive": false)", {50, 0}, {18, 24}, {50, 0}},
        {"", two, {0, 100}, {0, 30}, {0, 70}},
        {"", two, {-1, 0}, {30, 0}, {-10, 0}},
        {"", two + R"(, "stretch": true)", {0, 140}, {0, 60}, {0, 140}},
        {"", two + R"(, "softness": 80)", {70, 0}, {18, -24}, {50, 0}},
        {R"(, "scaleY": -1)", two, {50, 0}, {18, -24}, {50, 0}},
        {R"(, "scaleX": -2, "scaleY": 2)", two, {100, 0}, {36, -48}, {100, 0}},
        {R"(, "scaleX": 2)", two, {60, 40}, {60, 0}, {60, 40}},
        {R"(, "scaleY": 2)", two, {30, 80}, {30, 0}, {30, 80}},
        {R"(, "scaleX": 0, "scaleY": 0)", two, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& test : cases) {
        INFO(test.upper, " ", test.constraint);
        // The root's -40 and the upper bone's 40 cancel out, so the chain starts along the x axis
        // while the constraint still has to work through a turned parent.
        Puppet puppet(R"({"bones": [{"name": "goal"}, {"name": "root", "rotation": -40},
            {"name": "upper", "parent": "root", "rotation": 40, "length": 30)" +
                      test.upper + R"(},
            {"name": "lower", "parent": "upper", "x": 30, "length": 40}, {"name": "tip", "parent": "lower", "x": 40}],
            "ik": [{"name": "ik", "target": "goal", )" +
                      test.constraint + "}]}");
        // The goal has no parent, so its local position is also its world position.
        puppet.skeleton.findBone("goal")->setX(test.goal.x);
        puppet.skeleton.findBone("goal")->setY(test.goal.y);
        for (int frame = 0; frame < 2; ++frame) puppet.step(0);  // a constraint must not build on itself
        check_near(puppet.frame("lower").origin, test.joint);
        check_near(puppet.frame("tip").origin, test.tip);
    }
}

TEST_CASE("spine: a region lies on its page as it was turned") {
    // The point is (3, 7) in the original 10 by 10 picture. Two columns were trimmed at the left
    // and, with one row below, 10 - 1 - 4 = 5 at the top, leaving (1, 2) in the packed 8 by 4.
    // Unturned that is (11, 22). Turned by "true" it lies 2 across and 8 - 1 = 7 down, at (12,
    // 27).
    const std::pair<std::string, Point> turns[] = {
        {"false", {11, 22}}, {"true", {12, 27}}, {"180", {17, 22}}, {"270", {12, 21}}};
    for (const auto& [turn, expected] : turns) {
        // The lines end in CRLF, and the region's name holds a colon, so the reader must not take
        // the name for a field.
        const std::string text =
            "p.png\r\nsize: 100, 100\r\nformat: A\r\nfilter: B\r\nrepeat: C\r\nr: 1\r\n rotate: " + turn +
            "\r\n xy: 10, 20\r\n size: 8, 4\r\n split: 1, 1, 1, 1\r\n orig: 10, 10\r\n"
            " offset: 2, 1\r\n index: -1";
        NoTextures loader;
        Atlas atlas(text.c_str(), text.size(), "", &loader, true);
        Vector<float> uvs;
        atlas.find_region("r: 1")->append_texture_point({0.3f, 0.7f}, uvs);
        check_near(Point{uvs[0], uvs[1]} * 100, expected);
    }
}

// The curve's points at the parameters 0.2 and 0.3 are (0.392, 0.104) and (0.468, 0.216); at 0.5 it is (0.5,
// 0.5).
TEST_CASE("spine: a Bézier curve is followed along straight lines between points a tenth of it apart") {
    Puppet puppet(one_bone({{"a", R"("translate": [{"curve": 1, "c3": 0}, {"time": 1, "x": 100}])"}}));
    puppet.play("a", 0.4375f);  // on the curve itself, the parameter 1/4 and 15.625
    // 0.4375 lies 0.0455 / 0.076 = 0.599 of the way between the two points, so the value is 0.104
    // + 0.599 * 0.112 = 0.17105, times 100.
    check_near(puppet.frame("b").origin, {17.105f, 0});
    puppet.step(0.0625f);
    check_near(puppet.frame("b").origin, {50, 0});
}

// Each mixes over what the ones before it left; one that is interrupted keeps only the share it had come in.
TEST_CASE("spine: cross-fades over cross-fades") {
    Puppet puppet(one_bone({{"low", R"("translate": [{"y": 80}])"},
                            {"a", R"("translate": [{"x": 40}])"},
                            {"b", R"("translate": [{"x": 120}])"}}));
    // Track 0 is applied before track 1 and holds (0, 80), the pose that the fades above it start
    // from.
    puppet.play("low", 0);
    puppet.play("a", 0, 1);
    puppet.play("b", 0.25f, 1);  // over (0, 80): a by 3/4 to (30, 20), then b by 1/4
    check_near(puppet.frame("b").origin, {52.5f, 15});
    puppet.play("rest", 0.25f, 1);  // a by 1/2 to (20, 40), then b by 1/4 of 3/4
    check_near(puppet.frame("b").origin, {38.75f, 32.5f});
    puppet.play("a", 0.25f, 1);  // a by 1/4 to (10, 60), b by 1/4 of 1/2 to (23.75, 52.5), then a by 1/4
    check_near(puppet.frame("b").origin, {27.8125f, 39.375f});
}

TEST_CASE("spine: a cross-fade to a timeline whose first key is yet to come fades to the setup pose") {
    Puppet puppet(
        one_bone({{"a", R"("translate": [{"x": 40}])"}, {"late", R"("translate": [{"time": 2}])"}}));
    puppet.play("a", 0);
    puppet.play("late", 0.75f);
    // After 0.75 of the fade a quarter of 40 is left over the setup pose at 0.
    check_near(puppet.frame("b").origin, {10, 0});
}

TEST_CASE("spine: a cross-fade keeps its direction of turning, and flips a scale at once") {
    Puppet puppet(one_bone({{"spin", R"("rotate": [{"angle": 160}, {"time": 1, "angle": -120}])"},
                            {"flip", R"("scale": [{"x": -3}])"}}));
    const Bone& bone = puppet.skeleton.bones[0];
    puppet.play("rest", 0);
    puppet.play("spin", 0.125f);
    puppet.step(0.375f);
    // Half a second in, spin has gone the short way past 180, from 160 to 200. Half of that is
    // 100; a fade that chose the nearer way afresh would see -160 and jump to -80. The earlier
    // step, with spin at 170, has fixed the direction.
    CHECK(bone.rotation == doctest::Approx(100));
    puppet.play("flip", 0.25f);
    // The sign changes at once and only the size is mixed: 1 + (3 - 1) / 4 = 1.5. Mixing the
    // signed values would pass through 0 here.
    CHECK(bone.scale_x == doctest::Approx(-1.5));
}

TEST_CASE("spine: events come once each and in order") {
    Puppet puppet(R"({"bones": [{"name": "b"}], "events": {"first": {}, "last": {}}, "animations": {
        "a": {"events": [{"name": "first"}, {"time": 1, "name": "last"}]}, "b": {}}})");
    puppet.state.setAnimation(0, "a", true);
    CHECK(puppet.step(0.5f) == "a:start a:first ");
    // At the moment the loop ends, the last event comes before the completion, and the first event
    // of the next round after it.
    CHECK(puppet.step(0.5f) == "a:last a:complete a:first ");
    CHECK(puppet.step(0.5f) == "");

    puppet.state.setAnimation(0, "b", false);
    puppet.state.addEmptyAnimation(0, 0.5f, 0);
    puppet.state.setAnimation(0, "a", false);
    puppet.state.addEmptyAnimation(0, 0.5f, 0);
    // "b" was never applied, so "a" mixes from the first "a". The empty animation comes half a second
    // before the end of "a", which then mixes out, and its last event does not fire.
    CHECK(puppet.step(0.25f) ==
          "a:interrupt b:start b:interrupt b:end b:dispose <empty>:dispose a:start a:first ");
    CHECK(puppet.step(0.75f) == "a:interrupt <empty>:start a:complete <empty>:complete ");
    // Two entries named a end here: the looping one, still held as the source of the second's
    // fade, and the second itself, now that the empty animation has finished its half second.
    CHECK(puppet.step(0.5f) == "a:end a:dispose a:end a:dispose ");
    CHECK(puppet.step(0.5f) == "<empty>:end <empty>:dispose ");
    // Once the empty animation has ended the track has no entry left.
    CHECK(puppet.state.getTracks()[0] == nullptr);
}

TEST_CASE("spine: JSON nested without end is refused") {
    // The brackets balance, so depth is what is tested: the reader must answer null and not
    // recurse 200'000 levels until the stack runs out.
    CHECK(read_json(std::string(200'000, '[') + std::string(200'000, ']')) == nullptr);
}
