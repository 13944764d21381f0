// Each kind of Live2D file, read and used as the player's model does. The first byte tells the kind; the
// others are the file. Besides the file under test, the model has the test doll's.
#include <CubismModelSettingJson.hpp>
#include <Id/CubismIdManager.hpp>
#include <Model/CubismUserModel.hpp>
#include <Motion/CubismMotion.hpp>
#include <Utils/CubismJson.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "models/live2d/allocator.h"
#include "models/live2d/model_checks.h"

using namespace Csm;

namespace {

// The values are the first byte of an input, so a new order would change what stored inputs mean.
// The last one is the count, which bounds that byte.
enum Kind : std::uint8_t { setting, moc, motion, expression, pose, physics, user_data, kinds };

// The model for every kind but moc. Its ids matter to the code below: use_motion() names Blink as
// the eye parameter, and update() drives ParamAngleX.
constexpr const char doll_moc[] = R"({"Canvas": {"Width": 544, "Height": 416},
  "Parameters": [{"Id": "Slide", "Minimum": -100, "Maximum": 100}, {"Id": "Mood", "Minimum": -100, "Maximum": 100},
                 {"Id": "Fade", "Minimum": -1, "Maximum": 1}, {"Id": "Blink", "Minimum": -1, "Maximum": 1},
                 {"Id": "Hair", "Minimum": -9, "Maximum": 9}, {"Id": "ParamAngleX", "Minimum": -30, "Maximum": 30}],
  "Parts": [{"Id": "ArmUp"}, {"Id": "ArmDown"}],
  "Meshes": [{"Id": "Head", "Texture": 0, "Uvs": [0, 0, 1, 0, 0, 1, 1, 1], "Indices": [0, 1, 2, 2, 1, 3],
              "Vertices": [-32, 32, 32, 32, -32, -32, 32, -32],
              "Bindings": [{"Parameter": "Slide", "Keys": [{"Value": -100, "Offsets": [-100, 0]},
                                                           {"Value": 100, "Offsets": [100, 0]}]},
                           {"Parameter": "Fade", "Keys": [{"Value": 0}, {"Value": 1, "Opacity": 0}]}]},
             {"Id": "Up", "Texture": 0, "Uvs": [0, 0, 1, 0, 0, 1, 1, 1], "Indices": [0, 1, 2, 2, 1, 3],
              "Vertices": [-8, 8, 8, 8, -8, -8, 8, -8], "Part": "ArmUp"}]})";

CubismIdHandle id_of(const char* name) { return CubismFramework::GetIdManager()->GetId(name); }

using Motion = std::unique_ptr<ACubismMotion, void (*)(ACubismMotion*)>;

// One doll serves one input, so no motion, pose or physics carries over to the next. The loaders
// and managers come from the base class.
class Doll : public CubismUserModel {
public:
    void use(Kind kind, const csmByte* bytes, csmSizeInt size) {
        if (kind == moc) {
            LoadModel(bytes, size);
        } else {
            LoadModel(reinterpret_cast<const csmByte*>(doll_moc), sizeof doll_moc - 1);
        }
        // Every later step works on the model, so nothing else is tried without one.
        if (!_model) return;
        // update() uses the breath without a null test, so it has to exist before any play(), also
        // the one for a file turned away below.
        _breath = CubismBreath::Create();
        // A file that fails the check never reaches its loader, and the doll plays without it. A
        // moc was loaded above and isn't held to this.
        if (kind != moc && !lvx::is_json_object(bytes, size)) return play();

        switch (kind) {
            case setting: return use_setting(CubismModelSettingJson(bytes, size));
            case motion: return use_motion(LoadMotion(bytes, size, "Idle_0"));
            case expression:
                return use_expression(Motion(LoadExpression(bytes, size, "glad"), ACubismMotion::Delete));
            case pose: LoadPose(bytes, size); break;
            case physics: LoadPhysics(bytes, size); break;
            case user_data: LoadUserData(bytes, size); break;
            default: break;
        }
        play();
    }

private:
    // Everything that the player takes from a setting. The files that it names are tried elsewhere.
    void use_setting(CubismModelSettingJson file) {
        for (const char* name : {file.GetModelFileName(), file.GetPhysicsFileName(), file.GetPoseFileName(),
                                 file.GetUserDataFile()}) {
            // Even a setting that names no such file must give a string here, not a null pointer.
            if (!name) __builtin_trap();
        }
        for (int i = 0; i < file.GetTextureCount(); ++i) file.GetTextureFileName(i);
        for (int i = 0; i < file.GetExpressionCount(); ++i) {
            file.GetExpressionName(i);
            file.GetExpressionFileName(i);
        }
        if (file.GetEyeBlinkParameterCount() > 0) _eyeBlink = CubismEyeBlink::Create(&file);
        for (int i = 0; i < file.GetLipSyncParameterCount(); ++i) file.GetLipSyncParameterId(i);
        csmMap<csmString, csmFloat32> layout;
        file.GetLayoutMap(layout);
        _modelMatrix->SetupFromLayout(layout);
        // Each update() begins by loading the saved values, so the first one needs these.
        _model->SaveParameters();
        for (int group = 0; group < file.GetMotionGroupCount(); ++group) {
            const std::string name = file.GetMotionGroupName(group);
            for (int i = 0; i < file.GetMotionCount(name.c_str()); ++i) {
                file.GetMotionFileName(name.c_str(), i);
                file.GetMotionFadeInTimeValue(name.c_str(), i);
                file.GetMotionFadeOutTimeValue(name.c_str(), i);
            }
        }
        // Comes before the hit tests, which look at the vertices that the model's last Update()
        // placed.
        play();
        for (int i = 0; i < file.GetHitAreasCount(); ++i) {
            file.GetHitAreaName(i);
            IsHit(file.GetHitAreaId(i), 0.1f, 0.1f);
        }
    }

    void use_motion(ACubismMotion* loaded) {
        if (loaded) {
            loaded->SetFadeInTime(0.5f);
            csmVector<CubismIdHandle> blink, lips;
            blink.PushBack(id_of("Blink"));
            static_cast<CubismMotion&>(*loaded).SetEffectIds(blink, lips);
            // True hands the motion over to the manager, which deletes it, so it is set up before
            // this call and not touched after.
            _motionManager->StartMotionPriority(loaded, true, 2);
        }
        play();
    }

    void use_expression(Motion loaded) {
        // False leaves the motion with the unique_ptr, which must therefore outlive the frames
        // played here.
        if (loaded) _expressionManager->StartMotionPriority(loaded.get(), false, 3);
        play();
        // The manager may hold the expression no longer than the model does.
        _expressionManager->StopAllMotions();
    }

    // Frames of every length that a frame can have: none, a usual one, and one after the game was away.
    void play() {
        // After the zero frame the clock reads 0.017, 0.033, 0.533, 30.533 and 30.55 seconds. The
        // motion's half-second fade is thus seen under way and then finished.
        for (const float seconds : {0.0f, 1.0f / 60, 1.0f / 60, 0.5f, 30.0f, 1.0f / 60}) update(seconds);
    }

    // The player's model does this each frame.
    void update(float seconds) {
        // Going back to the saved values drops what the last frame added after its save: blink,
        // expression, drag, breath and physics. Otherwise the drag's share of ParamAngleX would
        // pile up frame by frame. What the motion sets is saved, and so stays.
        _model->LoadParameters();
        const bool moved = !_motionManager->IsFinished() && _motionManager->UpdateMotion(_model, seconds);
        _model->SaveParameters();
        // Blinking waits while a motion moves the model, since the motion may drive the eyes
        // itself.
        if (_eyeBlink && !moved) _eyeBlink->UpdateParameters(_model, seconds);
        _expressionManager->UpdateMotion(_model, seconds);
        _dragManager->Set(0.5f, -0.5f);
        _dragManager->Update(seconds);
        _model->AddParameterValue(id_of("ParamAngleX"), _dragManager->GetX() * 30);
        _breath->UpdateParameters(_model, seconds);
        // Physics takes parameters as its input, so it follows everything that sets them. Update()
        // comes last, to work out the drawables from the final values.
        if (_physics) _physics->Evaluate(_model, seconds);
        if (_pose) _pose->UpdateParameters(_model, seconds);
        _model->Update();
    }
};

}  // namespace

// Runs once, before the first input. The framework keeps the pointers to the allocator and the
// option, so both are static. The log function drops its text, but at the verbose level the
// messages are still put together.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static lvx::LAppAllocator allocator;
    static const CubismFramework::Option option{[](const char*) {},
                                                CubismFramework::Option::LogLevel_Verbose};
    CubismFramework::StartUp(&allocator, &option);
    CubismFramework::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no kind byte. Refusing values from the count up keeps the cast below
    // within the named kinds.
    if (size == 0 || data[0] >= kinds) return 0;
    // A copy of its own, so that a read past the end is seen.
    const std::basic_string<csmByte> file(data + 1, data + size);
    // As the player's model, which is made only once its moc has been revived.
    if (data[0] == moc && !lvx::revives(file.data(), file.size())) return 0;
    Doll().use(static_cast<Kind>(data[0]), file.data(), file.size());
    return 0;
}
