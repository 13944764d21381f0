// How our skeleton layer's tracks queue, mix and report, and how the constraints' timelines pose. Every
// expectation is worked out from the rules of the tracks, update by update.
#include <doctest/doctest.h>
#include <spine/spine.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "skeleton_text.h"

using namespace spine;
using namespace skeleton_text;

namespace {

std::string told;

void tell(AnimationState*, EventType type, TrackEntry* entry, Event* event) {
    constexpr const char* kinds[] = {"start", "interrupt", "end", "complete", "dispose"};
    told += std::string(entry->getAnimation()->getName().view()) + ':';
    told += (event ? event->getData().getName().buffer() : kinds[type]) + std::string(" ");
}

// A skeleton without pictures, played as the player plays it.
struct Stage {
    Stage(const std::string& text, float mix) : data(read_json(text)) {
        REQUIRE(data);
        state_data.setDefaultMix(mix);
        state.setListener(tell);
    }

    // Answers what was told since the last time.
    std::string step(float seconds) {
        state.update(seconds);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        return std::exchange(told, {});
    }

    std::string set(const char* animation, bool loop = true) {
        state.setAnimation(0, animation, loop);
        return std::exchange(told, {});
    }

    Bone& bone(const char* name) { return *skeleton.findBone(name); }
    Point origin(const char* name) { return {bone(name).world_x, bone(name).world_y}; }

    std::unique_ptr<SkeletonData> data;
    Skeleton skeleton{data.get()};
    AnimationStateData state_data{data.get()};
    AnimationState state{&state_data};
};

}  // namespace

// The empty animation is queued 0.25 s before the end, and mixing takes the mix off again: so it starts
// halfway through, as the delay of 0.5 runs out, and "once" never completes.
TEST_CASE("spine: played once, an animation mixes out to nothing before its end") {
    Stage stage(one_bone({{"once", R"("translate": [{}, {"time": 1, "x": 100}])"}}), 0.25f);
    CHECK(stage.set("once", false) == "once:start ");
    CHECK(stage.state.addEmptyAnimation(0, 0.25f, 0)->getDelay() == 0.5f);

    const std::pair<std::string, float> updates[] = {
        {"", 12.5f},
        {"", 25},
        {"", 37.5f},
        {"", 50},
        {"once:interrupt <empty>:start <empty>:complete ", 31.25f},  // at 0.625, by half of the mix
        {"", 0},
        {"once:end once:dispose ", 0},
        {"<empty>:end <empty>:dispose ", 0},
    };
    for (const auto& [events, x] : updates) {
        CHECK(stage.step(0.125f) == events);
        CHECK(stage.bone("b").x == doctest::Approx(x));
    }
    CHECK(stage.state.getCurrent(0) == nullptr);
}

// "loop" lasts half a second; "zero" loops on a single key.
TEST_CASE("spine: complete comes each time an entry passes its end, also while it mixes out") {
    Stage stage(one_bone({{"loop", R"("translate": [{}, {"time": 0.5, "x": 100}])"},
                          {"zero", R"("translate": [{"x": 10}])"}}),
                1);
    stage.set("loop");
    CHECK(stage.step(0.25f) == "");
    CHECK(stage.step(0.25f) == "loop:complete ");
    CHECK(stage.set("zero") == "loop:interrupt zero:start ");
    const char* const updates[] = {
        "zero:complete ",
        "loop:complete zero:complete ",  // its track time reached 1
        "zero:complete ",
        "loop:complete zero:complete ",  // 1.5, and the mix is done
        "loop:end loop:dispose zero:complete ",
    };
    for (const char* events : updates) CHECK(stage.step(0.25f) == events);
}

TEST_CASE("spine: the delay of a queued entry") {
    Stage stage(one_bone({{"loop", R"("translate": [{}, {"time": 1, "x": 100}])"}, {"next", ""}}), 0.25f);
    stage.set("loop");
    for (int i = 0; i < 6; ++i) stage.step(0.25f);  // 1.5 s

    // From the end of the loop it is in, less the mix.
    TrackEntry* const next = stage.state.addAnimation(0, "next", false, 0);
    CHECK(next->getDelay() == 1.75f);
    // A positive delay counts from the start of the entry before.
    CHECK(stage.state.addAnimation(0, "rest", false, 0.5f)->getDelay() == 0.5f);
    // The loop passes its end as "next" takes over; "next" and "rest" are of length 0, and so complete at
    // once.
    CHECK(stage.step(0.25f) == "");
    CHECK(stage.step(0.25f) == "loop:interrupt next:start loop:complete next:complete ");
    CHECK(next->getTrackTime() == 0.25f);
    CHECK(stage.step(0.25f) == "loop:end loop:dispose ");
    CHECK(stage.step(0.25f) == "next:interrupt rest:start rest:complete ");
}

// While an entry mixes out, what the entry that mixes in keys too is held whole under it; what it does not
// key fades; and what a later entry no longer keys fades as that one comes in.
TEST_CASE("spine: an entry that mixes out holds what comes after it") {
    Stage stage(one_bone({{"a", R"("translate": [{"x": 40}], "rotate": [{"angle": 90}])"},
                          {"b", R"("translate": [{"x": 120}])"}}),
                1);
    stage.set("a");
    stage.step(0);
    stage.set("b");
    stage.step(0.25f);
    CHECK(stage.bone("b").x == doctest::Approx(60));           // 40, then b by 1/4
    CHECK(stage.bone("b").rotation == doctest::Approx(67.5));  // by 3/4 over the setup pose

    Stage chain(one_bone({{"a", R"("translate": [{"x": 40}])"}, {"b", R"("translate": [{"x": 120}])"}}), 1);
    chain.set("rest");
    chain.step(0);
    chain.set("a");
    chain.step(1);
    chain.step(0);  // "rest" is gone, and "a" came in over a mix
    chain.set("b");
    chain.step(0.25f);
    chain.set("rest");
    // "a" is held for "b", but by 3/4 only, as "rest" has come in by 1/4. "b" had come in by 1/4, and mixes
    // out by 1/4 of that: 30 + 90 * 3/16.
    chain.step(0.25f);
    CHECK(chain.bone("b").x == doctest::Approx(46.875));
}

// "show" shows "other", brings "t" in front and fires "e" at 0.5 s.
TEST_CASE("spine: what an entry mixing out shows and fires stops at its thresholds") {
    const std::string text =
        R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b", "attachment": "own"},
        {"name": "t", "bone": "b"}], "skins": [{"name": "default", "attachments": {"s": {"own": {"type": "point"},
        "other": {"type": "point"}}}}], "events": {"e": {}}, "animations": {"plain": {}, "show": {
        "slots": {"s": {"attachment": [{"name": "other"}]}}, "drawOrder": [{"offsets": [{"slot": "t", "offset": -1}]}],
        "events": [{"time": 0.5, "name": "e"}]}}})";
    struct Case {
        float attachment, draw_order, event;
        bool other[2], in_front[2];
        const char* fired;
    };
    const Case cases[] = {
        {0, 0, 0, {false, false}, {false, false}, "show:complete "},
        {0.5f, 0.75f, 0.75f, {true, false}, {true, true}, "show:e show:complete "},
    };
    for (const Case& test : cases) {
        Stage stage(text, 1);
        stage.set("show");
        TrackEntry* const show = stage.state.getCurrent(0);
        show->attachment_threshold = test.attachment;
        show->draw_order_threshold = test.draw_order;
        show->event_threshold = test.event;
        stage.step(0);
        Slot& s = stage.skeleton.slots[0];
        Attachment* const other = stage.skeleton.find_attachment(0, "other");
        REQUIRE(s.getAttachment() == other);
        stage.set("plain", false);
        for (int i = 0; i < 2; ++i) {
            INFO(test.attachment, " after ", i + 1);
            const std::string fired = stage.step(0.25f);  // mixed by 1/4, then 1/2
            CHECK((s.getAttachment() == other) == test.other[i]);
            CHECK((stage.skeleton.getDrawOrder()[0] == &stage.skeleton.slots[1]) == test.in_front[i]);
            if (i == 1) CHECK(fired == test.fired);
        }
    }
}

namespace {

// "talk" keys the mouth and moves its first point by 4, "shout" keys the shout and moves its first point by
// 6; "still" and "smile" key neither. "shout" lasts a second.
const std::string face =
    R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b", "attachment": "mouth"}],
    "skins": [{"name": "default", "attachments": {"s": {
        "mouth": {"type": "boundingbox", "vertexCount": 2, "vertices": [0, 0, 10, 0]},
        "shout": {"type": "boundingbox", "vertexCount": 2, "vertices": [0, 0, 10, 0]}}}}],
    "animations": {"still": {}, "smile": {"bones": {"b": {"translate": [{"x": 10}]}}},
        "talk": {"slots": {"s": {"attachment": [{"name": "mouth"}]}},
            "deform": {"default": {"s": {"mouth": [{"vertices": [4]}]}}}},
        "shout": {"slots": {"s": {"attachment": [{"name": "shout"}, {"time": 1, "name": "shout"}]}},
            "deform": {"default": {"s": {"shout": [{"vertices": [6]}]}}}}}})";

struct Face {
    const char* attachment;
    float offset;  // of the first point along x
};

void check_face(Stage& stage, const Face& expected) {
    Slot& slot = stage.skeleton.slots[0];
    CHECK(slot.getAttachment() == stage.skeleton.find_attachment(0, expected.attachment));
    CHECK((slot.deform.empty() ? 0 : slot.deform[0]) == doctest::Approx(expected.offset));
}

}  // namespace

// While "shout" mixes out on track 1 it still shows the shout over the mouth that track 0 keys, and its
// deform moves that by its share of the mix: half of what is left of its alpha of 1/2.
TEST_CASE("spine: an entry that mixes out on a higher track shows what it keys, deformed by its share") {
    Stage stage(face, 0.5f);
    stage.state.setAnimation(0, "talk", true);
    stage.state.setAnimation(1, "shout", true)->setAlpha(0.5f);
    stage.step(0.125f);
    check_face(stage, {"shout", 3});
    stage.state.setAnimation(1, "smile", true);
    for (const Face expected :
         {Face{"shout", 2.25f}, {"shout", 1.5f}, {"shout", 0.75f}, {"shout", 0}, {"mouth", 4}}) {
        stage.step(0.125f);
        INFO(expected.attachment, " ", expected.offset);
        check_face(stage, expected);
    }
}

// Mixing out to nothing over a quarter of a second. Played once, "shout" begins to mix out at 0.5 s, as the
// empty animation is queued the mix before its end and mixing takes the mix off again. Where the track below
// does not key the slot, what "shout" keys goes back to the setup attachment at the end of each apply.
TEST_CASE("spine: a track that mixes out to nothing shows what it keys until it is out") {
    struct Case {
        const char* below;
        bool once;
        std::vector<Face> updates;  // from the first update after "shout" was set
    };
    const Case cases[] = {
        {"talk",
         true,
         {{"shout", 6}, {"shout", 6}, {"shout", 6}, {"shout", 6}, {"shout", 3}, {"shout", 0}, {"mouth", 4}}},
        {"talk", false, {{"shout", 6}, {"shout", 3}, {"shout", 0}, {"mouth", 4}, {"mouth", 4}}},
        {"still", false, {{"shout", 6}, {"mouth", 0}, {"mouth", 0}, {"mouth", 0}}},
    };
    for (const Case& test : cases) {
        Stage stage(face, 0.25f);
        stage.state.setAnimation(0, test.below, true);
        stage.state.setAnimation(1, "shout", !test.once);
        if (test.once) stage.state.addEmptyAnimation(1, 0.25f, 0);
        for (std::size_t i = 0; i < test.updates.size(); ++i) {
            stage.step(0.125f);
            INFO(test.below, test.once ? " once" : " cleared", ", update ", i + 1);
            check_face(stage, test.updates[i]);
            if (!test.once && i == 0) stage.state.setEmptyAnimation(1, 0.25f);  // cleared
        }
    }
}

// A pose of no length, looped by loading and then played once. It is held whole for the one-shot, which
// mixes in from it, and fades as the empty animation behind the one-shot mixes in, by quarters. The one-shot
// had come in by 1/4 when the empty animation interrupted it, and adds that share, less the empty one's.
TEST_CASE("spine: an entry held for the next fades as a later one that does not key it mixes in") {
    Stage stage(one_bone({{"aim", R"("translate": [{"x": 60}])"}}), 0.5f);
    stage.set("aim");
    stage.step(0.125f);
    stage.set("aim", false);
    stage.state.addEmptyAnimation(0, 0.5f, 0);
    // 45 + 15 * 3/4 * 1/4, 30 + 30 * 1/2 * 1/4, 15 + 45 * 1/4 * 1/4
    for (const float x : {60.0f, 47.8125f, 33.75f, 17.8125f, 0.0f, 0.0f, 0.0f}) {
        stage.step(0.125f);
        CHECK(stage.bone("b").x == doctest::Approx(x));
    }
    CHECK(stage.state.getCurrent(0) == nullptr);
}

// The two bones reach from (0, 0) by 30 and 40 for the goal at (50, 0).
TEST_CASE("spine: the timelines of the three kinds of constraint") {
    Stage stage(R"({"bones": [{"name": "root"}, {"name": "upper", "parent": "root", "length": 30},
        {"name": "lower", "parent": "upper", "x": 30, "length": 40}, {"name": "goal", "parent": "root", "x": 50},
        {"name": "led", "parent": "root"}, {"name": "leader", "parent": "root", "x": 100}],
        "slots": [{"name": "way", "bone": "root", "attachment": "way"}],
        "skins": [{"name": "default", "attachments": {"way": {"way": {"type": "path", "vertexCount": 6,
            "vertices": [0, 0, 10, 0, 20, 0, 30, 0, 40, 0, 50, 0], "lengths": [20, 50]}}}}],
        "ik": [{"name": "reach", "bones": ["upper", "lower"], "target": "goal", "mix": 0}],
        "transform": [{"name": "follow", "bones": ["led"], "target": "leader", "order": 1, "rotateMix": 0, "translateMix": 0,
            "scaleMix": 0, "shearMix": 0}],
        "path": [{"name": "along", "bones": ["led"], "target": "way", "order": 2, "rotateMix": 0,
            "translateMix": 0}],
        "animations": {"all": {
            "ik": {"reach": [{"mix": 0}, {"time": 1, "mix": 1, "bendPositive": false, "softness": 8}]},
            "transform": {"follow": [{"translateMix": 0}, {"time": 1, "rotateMix": 0.5, "scaleMix": 0, "shearMix": 0}]},
            "path": {"along": {"position": [{}, {"time": 1, "position": 0.5}], "spacing": [{"spacing": 4}],
                "mix": [{"time": 1, "rotateMix": 0, "translateMix": 0.25}]}}}}})",
                0);
    stage.set("all", false);
    stage.step(0.5f);
    const IkConstraint& reach = stage.skeleton.ik_constraints[0];
    CHECK(reach.mix == 0.5f);
    CHECK(reach.softness == 4);
    CHECK(reach.bend_direction == 1);  // switches at the key
    // Halfway to the solution of a bend toward -y: the upper bone by -26.565 degrees, the lower by 45.
    check_near(stage.origin("lower"), {26.833f, -13.416f});
    const TransformConstraint& follow = stage.skeleton.transform_constraints[0];
    CHECK(follow.translate_mix == 0.5f);
    CHECK(follow.rotate_mix == 0.75f);
    const PathConstraint& along = stage.skeleton.path_constraints[0];
    CHECK(along.position == 0.25f);
    CHECK(along.spacing == 4);
    CHECK(along.rotate_mix == 0);  // as set up, until the first key
    CHECK(along.translate_mix == 0);

    stage.step(0.5f);
    CHECK(reach.bend_direction == -1);
    CHECK(reach.softness == 8);
    CHECK(follow.translate_mix == 1);
    CHECK(along.rotate_mix == 0);
    CHECK(along.translate_mix == 0.25f);
}
