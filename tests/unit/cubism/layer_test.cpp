/*
 * Runs the Cubism layer on small JSON models, motions and poses built as strings, and checks the
 * numbers that come out against values that can be worked out by hand. Rig starts the framework,
 * loads a model and reaches the inherited managers; its play() and after() pass time in as plain
 * seconds. A parameter set outside a motion needs SaveParameters() to survive the next after(),
 * which begins from the saved values. The tests of corrupt files read the reason for a refusal
 * from last_log_line, filled by the logging callback.
 */
#include <CubismModelSettingJson.hpp>
#include <Id/CubismIdManager.hpp>
#include <Model/CubismMoc.hpp>
#include <Model/CubismUserModel.hpp>
#include <Motion/CubismMotion.hpp>
#include <Utils/CubismJson.hpp>
#include <doctest/doctest.h>

#include <cstring>
#include <optional>
#include <string>

#include "models/live2d/allocator.h"

using namespace Csm;
using doctest::Approx;

namespace {

// Overwritten by each line the framework logs, so a test has to read it right after the call it is
// about.
std::string last_log_line;

CubismIdHandle id(const char* name) { return CubismFramework::GetIdManager()->GetId(name); }

const csmByte* bytes_of(const std::string& text) { return reinterpret_cast<const csmByte*>(text.data()); }

struct Framework {
    // Both objects are static because StartUp is given their addresses, which have to stay valid
    // after this constructor returns.
    Framework() {
        static lvx::LAppAllocator allocator;
        static const CubismFramework::Option option{[](const char* line) { last_log_line = line; },
                                                    CubismFramework::Option::LogLevel_Verbose};
        CubismFramework::StartUp(&allocator, &option);
        CubismFramework::Initialize();
    }
};

std::string moc_with(const std::string& meshes) {
    return R"({"Canvas": {"Width": 8, "Height": 4}, "Parts": [{"Id": "Up"}, {"Id": "Down"}, {"Id": "Hand"}],
        "Parameters": [{"Id": "A", "Minimum": -100, "Maximum": 100}, {"Id": "B", "Minimum": -100, "Maximum": 100}],
        "Meshes": [)" +
           meshes + "]}";
}

// Framework is the first base, so the framework is already running when CubismUserModel is
// constructed.
struct Rig : Framework, CubismUserModel {
    explicit Rig(const std::string& moc = moc_with("")) { LoadModel(bytes_of(moc), moc.size()); }

    // Gives null when LoadMotion refuses the file, which the test of corrupt files relies on.
    CubismMotion* motion(const std::string& file) {
        return static_cast<CubismMotion*>(LoadMotion(bytes_of(file), file.size(), ""));
    }

    // Starts a motion, and runs its first frame.
    void play(ACubismMotion* started) {
        // True leaves the motion to the manager to delete; later ReserveMotion calls are measured
        // against the priority, 2.
        _motionManager->StartMotionPriority(started, true, 2);
        // The motion's time starts with this update, so the 7 seconds do not count: a motion with
        // a fade-in of 2 s still gives 0 here.
        after(7);
    }

    // The value of "A" after a frame that starts from the defaults.
    float after(float seconds) {
        // Without this, a fade would blend onto the result of the frame before instead of the
        // saved value.
        _model->LoadParameters();
        _motionManager->UpdateMotion(_model, seconds);
        return value("A");
    }

    float value(const char* name) const { return _model->GetParameterValue(id(name)); }
    // Joined without separators, so "abc" shows that three events fired once each and in order.
    void MotionEventFired(const csmString& text) override { events += text.GetRawString(); }

    std::string events;
};

// The segments are pasted in as raw text, so a test can also pass malformed ones. With the default
// fades of 0 the curve's value reaches A at full weight.
std::string motion_of(const std::string& segments,
                      const std::string& fades = R"("FadeInTime": 0, "FadeOutTime": 0)") {
    return R"({"Meta": {"Duration": 10, )" + fades + R"(},
        "UserData": [{"Time": 0, "Value": "a"}, {"Time": 2, "Value": "b"}, {"Time": 10, "Value": "c"}],
        "Curves": [{"Target": "Parameter", "Id": "A", "Segments": [)" +
           segments + "]}]}";
}

}  // namespace

TEST_CASE("live2d: aligned blocks are aligned and whole") {
    lvx::LAppAllocator allocator;
    for (const unsigned alignment : {1, 4, 16, 64, 4096}) {
        void* const block = allocator.AllocateAligned(10, alignment);
        CHECK(reinterpret_cast<std::uintptr_t>(block) % alignment == 0);
        std::memset(block, 0xFF, 10);
        allocator.DeallocateAligned(block);
    }
    // Adding room for the alignment to this size would wrap round to a few bytes, so the request
    // has to fail.
    CHECK(allocator.AllocateAligned(SIZE_MAX - 8, 16) == nullptr);
}

// The curve starts at (1, 10) and holds 10 before that. Kind 0 is a line to (2, 20), kind 1 the
// Bezier to (4, 100), kind 2 holds 100 until 6 s, and kind 3 jumps to -50 as soon as it begins.
// Halfway along the Bezier, time is (2 + 3*2 + 3*2 + 4) / 8 = 2.25 and the value (20 + 3*20 + 3*60
// + 100) / 8 = 45.
TEST_CASE_FIXTURE(Rig, "live2d: the four kinds of segment") {
    // The handles of the Bezier segment bend time: at half its length it is at 2.25 s, and at 45.
    play(motion(motion_of("1, 10,  0, 2, 20,  1, 2, 20, 2, 60, 4, 100,  2, 6, 0,  3, 8, -50")));
    float now = 0;
    for (const auto& [time, expected] :
         {std::pair{0.5f, 10}, {1.5f, 15}, {2.25f, 45}, {5.9f, 100}, {6.1f, -50}, {9, -50}}) {
        // The exchange yields the previous time while storing the new one, so after() gets the
        // step between the two.
        CHECK(after(time - std::exchange(now, time)) == Approx(expected).epsilon(0.001));
    }
}

// The curve is a constant 80, so A shows the fade weight directly: 1 s into a fade-in of 2 s is
// half, or 40. Each subcase runs the test again from the top and starts at 3 s.
TEST_CASE_FIXTURE(Rig, "live2d: a motion fades in and out, and makes room for the next") {
    const std::string slow = motion_of("0, 80", R"("FadeInTime": 2, "FadeOutTime": 4)");
    play(motion(slow));
    CHECK(value("A") == 0);
    CHECK(after(1) == Approx(40));
    CHECK(after(2) == Approx(80));

    SUBCASE("by its own end") {
        // Now at 8 s: the fade-out of 4 s began at 6 s, ahead of the end at 10 s, and is half
        // done.
        CHECK(after(5) == Approx(40));
        after(2);
        CHECK(events == "abc");
    }
    SUBCASE("by being replaced") {
        // The new motion has no curves, so what A shows is the old one fading out, half gone after
        // 2 of its 4 s.
        _motionManager->StartMotionPriority(motion(R"({"Meta": {"Duration": 3}})"), true, 2);
        CHECK(after(2) == Approx(40));
        // The running motion has priority 2, and an equal priority is not enough to reserve.
        CHECK_FALSE(_motionManager->ReserveMotion(2));
        after(99);
        // The replaced motion was gone by 7 s, before its event at 10 s.
        CHECK(events == "ab");
    }
    CHECK(_motionManager->IsFinished());
    CHECK(_motionManager->ReserveMotion(1));
    // The reservation just made holds priority 1, so an equal one is turned down.
    CHECK_FALSE(_motionManager->ReserveMotion(1));
}

TEST_CASE_FIXTURE(Rig, "live2d: a motion's blink curve scales or drives the blink parameters") {
    CubismMotion* const blinking =
        motion(R"({"Meta": {"Duration": 1, "FadeInTime": 0, "FadeOutTime": 0}, "Curves": [
        {"Target": "Model", "Id": "EyeBlink", "Segments": [0, 0.5]}, {"Target": "Parameter", "Id": "A", "Segments": [0, 8]}]})");
    csmVector<CubismIdHandle> eyes;
    eyes.PushBack(id("A"));
    eyes.PushBack(id("B"));
    blinking->SetEffectIds(eyes, {});
    play(blinking);
    // A has a curve of its own, 8, which the blink value 0.5 scales to 4. B has none and takes the
    // 0.5 itself.
    CHECK(value("A") == 4);
    CHECK(value("B") == 0.5f);
}

TEST_CASE_FIXTURE(Rig, "live2d: expressions add, multiply or overwrite as they fade in") {
    _model->SetParameterValue(id("A"), 10);
    // play() and after() reload the saved values, so without this A would fall back from 10 to its
    // default.
    _model->SaveParameters();
    // The file names no fade time, and 0.5 s is half of the fade. From 10, with the value 4 at
    // half weight: 10 + 4 * 0.5 = 12, 10 * (1 + 3 * 0.5) = 25, and 10 * 0.5 + 4 * 0.5 = 7.
    for (const auto& [blend, halfway] : {std::pair{"Add", 12}, {"Multiply", 25}, {"Overwrite", 7}}) {
        const std::string file =
            R"({"Parameters": [{"Id": "A", "Value": 4, "Blend": ")" + std::string(blend) + "\"}]}";
        // Otherwise the expression of the previous round would still take part in the blend.
        _motionManager->StopAllMotions();
        play(LoadExpression(bytes_of(file), file.size(), ""));
        CHECK(after(0.5f) == Approx(halfway));
    }
}

TEST_CASE_FIXTURE(Rig, "live2d: a pose cross-fades its parts, with their links") {
    // The empty group and the link to "None", which the model does not have, must both be
    // tolerated.
    const std::string file =
        R"({"FadeInTime": 2, "Groups": [[], [{"Id": "Up"}, {"Id": "Down", "Link": ["Hand", "None"]}]]})";
    LoadPose(bytes_of(file), file.size());
    const auto opacities_after = [this](float seconds) {
        _pose->UpdateParameters(_model, seconds);
        return std::vector{_model->part_opacity(2), _model->part_opacity(3), _model->part_opacity(4)};
    };
    CHECK(opacities_after(0) == std::vector<float>{1, 0, 0});
    // A value of 0 under the part's own id hides Up and brings in Down. After 0.5 s of a 2 s fade
    // a quarter has moved over, and Hand follows Down.
    _model->SetParameterValue(id("Up"), 0);
    CHECK(opacities_after(0.5f) == std::vector<float>{0.75, 0.25, 0.25});
}

TEST_CASE_FIXTURE(Rig, "live2d: eyes shut every few seconds and are mostly open") {
    const std::string file = R"({"Groups": [{"Name": "EyeBlink", "Ids": ["A"]}]})";
    CubismModelSettingJson setting(bytes_of(file), file.size());
    _eyeBlink = CubismEyeBlink::Create(&setting);
    int blinks = 0, open_frames = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        // Read before the update, so that a blink is counted once, on the frame where A reaches 0.
        // Frame 0 is left out because A has not been set by the blinking yet.
        const bool was_open = frame > 0 && value("A") > 0;
        _eyeBlink->UpdateParameters(_model, 1.f / 60);
        blinks += was_open && value("A") == 0;
        open_frames += value("A") == 1;
    }
    // The frames cover 60 s, so this allows a blink every 2.2 to 6.7 s on average.
    CHECK((blinks >= 9 && blinks <= 27));
    CHECK(open_frames > 3000);
}

TEST_CASE_FIXTURE(Rig, "live2d: a pendulum trails its top end, swings past plumb and comes to rest") {
    const std::string file = R"({"PhysicsSettings": [{"Input": [{"Source": {"Id": "A"}, "Type": "X"}],
        "Vertices": [{}, {"Radius": 10, "Mobility": 0.95}], "Output": [{"Destination": {"Id": "B"}, "VertexIndex": 1}]}]})";
    LoadPhysics(bytes_of(file), file.size());
    _model->SetParameterValue(id("A"), 30);
    std::vector<float> angles;
    for (int frame = 0; frame < 600; ++frame) {
        _physics->Evaluate(_model, 1.f / 60);
        angles.push_back(value("B"));
    }
    // The angle is in radians: atan(3 / 10.25) is about 0.285.
    CHECK(angles.front() == Approx(-0.285).epsilon(0.01));  // 3 to the side of a fall of 10.25
    CHECK(std::ranges::max(angles) > 0.05);
    // Approx adds 1 to the scale of its tolerance, so against 0 this allows about 0.001 either
    // way.
    CHECK(angles.back() == Approx(0).epsilon(0.001));
}

TEST_CASE("live2d: meshes mix their keys, and the layout places their hit areas") {
    Rig rig(moc_with(
        R"({"Id": "M", "Opacity": 0.5, "Vertices": [0, 0, 1, 1], "Uvs": [0, 0, 0, 0], "Bindings": [{"Parameter": "A",
        "Keys": [{"Value": -9}, {"Value": 10}, {"Value": 20, "Opacity": 0, "Offsets": [0, 0, 4, 8]}]}]})"));
    // 12.5 is a quarter of the way from key 10 to key 20. The key opacity is then 0.75, times the
    // mesh's 0.5 gives 0.375, and the second vertex moves from (1, 1) by a quarter of (4, 8) to
    // (2, 3).
    rig.GetModel()->SetParameterValue(id("A"), 12.5f);
    rig.GetModel()->Update();
    CHECK(rig.GetModel()->meshes()[0].opacity == 0.375f);

    // The mesh spans 2 by 3. At twice the size the canvas's centre is at (9, -4).
    csmMap<csmString, float> layout;
    // The height comes last in the map but has to count first: 8 over the canvas's 4 doubles the
    // size, so the width is 16 and the centre lies at 1 + 8 = 9.
    layout["left"] = 1;
    layout["Top"] = 0;
    layout["Height"] = 8;
    rig.GetModelMatrix()->SetupFromLayout(layout);
    CHECK((rig.IsHit(id("M"), 9, -4) && rig.IsHit(id("M"), 13, 2)));
    CHECK_FALSE(
        (rig.IsHit(id("M"), 8.9f, 0) || rig.IsHit(id("M"), 13.1f, 0) || rig.IsHit(id("M"), 10, 2.1f)));
}

TEST_CASE_FIXTURE(Framework, "live2d: a corrupt moc is rejected, with the place that is wrong") {
    // Left open on purpose: each case below adds its faulty member and the closing brace.
    const std::string point = R"({"Vertices": [0, 0], "Uvs": [0, 0], )";
    // Each text is paired with a word that the log line must contain. The 100,000 open brackets
    // check that deep nesting is refused instead of exhausting the stack. Further down, index 1 is
    // past the single vertex, one offset is too few for two coordinates, and two keys at the same
    // value leave no distance to interpolate over.
    const std::pair<std::string, const char*> mocs[] = {
        {"", "JSON"},
        {std::string(100'000, '['), "JSON"},
        {"{}", "Width"},
        {moc_with(R"({"Vertices": [0, 1e300]})"), "Vertices"},
        {moc_with(R"({"Vertices": [0, 0]})"), "Uvs"},
        {moc_with(point + R"("Indices": [0, 0, 1]})"), "Indices"},
        {moc_with(point + R"("Part": "None"})"), "Part"},
        {moc_with(point + R"("Bindings": [{"Parameter": "A"}]})"), "Keys"},
        {moc_with(point + R"("Bindings": [{"Parameter": "A", "Keys": [{"Value": 0, "Offsets": [1]}]}]})"),
         "Offsets"},
        {moc_with(point + R"("Bindings": [{"Parameter": "A", "Keys": [{"Value": 0}, {"Value": 0}]}]})"),
         "Value"},
    };
    for (const auto& [moc, place] : mocs) {
        CHECK(CubismMoc::Create(bytes_of(moc), moc.size()) == nullptr);
        CHECK_MESSAGE(last_log_line.find(place) != std::string::npos, last_log_line);
    }
    // In order: no first point, a Bezier cut short, an unknown kind 4, a segment that runs back
    // from 2 s to 1 s, and a value that is no number.
    for (const char* segments : {"", "0, 0, 1, 1, 1", "0, 0, 4, 1, 1", "2, 0, 0, 1, 1", "0, null"}) {
        CHECK_MESSAGE(Rig().motion(motion_of(segments)) == nullptr, segments);
    }
}

// As the framework's first release does, so that the player's own checks are what keeps such files out.
TEST_CASE_FIXTURE(Framework, "live2d: the parser skips to the first value, and only an object is a map") {
    // True or false is what IsMap() says of the root; nullopt means that Create returned null.
    const std::pair<std::string, std::optional<bool>> files[] = {
        {R"( x {"Moc": 1} trailing)", true},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\0\0\0\0\x19tEXt", 38),
         false},
        {"plain text", false},
        {"[1, 2]", false},
        {"hello world", std::nullopt},
        {"", std::nullopt},
        {", {}", std::nullopt},
    };
    for (const auto& [text, map] : files) {
        Utils::CubismJson* const json = Utils::CubismJson::Create(bytes_of(text), text.size());
        CHECK_MESSAGE((json ? std::optional(json->GetRoot().IsMap()) : std::nullopt) == map,
                      text.substr(0, 4));
        Utils::CubismJson::Delete(json);
    }
}
