/*
 * Builds a Live2D model from its settings file, advances it and draws it into a frame of its own.
 * `load_setting` checks the files, then loads the moc, the parts around it and lastly what lives
 * on the device. Each frame `update` starts from the saved parameters, lets motions change and
 * save them, and lays blinking, expression, drag, breath and physics on top without saving.
 * `change_parameter` writes to both the saved and the shown values. `leave_device` and
 * `enter_device` drop and remake the renderer and textures, while motions and parameters stay.
 */
#include "models/live2d/model.h"

#include <CubismModelSettingJson.hpp>
#include <Id/CubismIdManager.hpp>
#include <Motion/CubismMotion.hpp>
#include <Rendering/D3D9/CubismRenderer_D3D9.hpp>
#include <Utils/CubismDebug.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bitmap/device.h"
#include "host/runtime/game_window.h"
#include "host/runtime/script_error.h"
#include "models/live2d/debug_print.h"
#include "models/live2d/frame_delta.h"
#include "models/live2d/model_checks.h"
#include "models/live2d/model_file.h"
#include "models/live2d/texture_manager.h"

namespace lvx {
namespace {

Csm::CubismIdHandle id_of(const char* name) { return Csm::CubismFramework::GetIdManager()->GetId(name); }

// Calls `load` with the bytes and the size of a file, unless none is named or it is of no use.
template <class Load>
void with_file(const std::string& directory, const std::string& name, Load load) {
    // The settings answer an empty name for a file that they do not list, so optional parts need
    // no check by the caller.
    if (name.empty()) return;
    const std::string path = directory + name;
    const std::optional<FileBytes> bytes = read_model_file(path);
    if (!bytes) return;

    // The framework's parsers get only what has passed as a JSON object; anything else is logged
    // and the part is left out.
    if (is_json_object(bytes->data(), bytes->size())) {
        load(bytes->data(), bytes->size());
    } else {
        debug_print("[APP]unreadable file: %s", path.c_str());
    }
    debug_print("[APP]delete buffer: %s", path.c_str());
}

}  // namespace

// The handles are looked up once here, since `follow_drag` needs them in every frame.
LAppModel::LAppModel(std::unique_ptr<Csm::ICubismModelSetting> model_setting, std::string directory)
    : setting(std::move(model_setting)),
      home_directory(std::move(directory)),
      angle_x(id_of("ParamAngleX")),
      angle_y(id_of("ParamAngleY")),
      angle_z(id_of("ParamAngleZ")),
      body_angle_x(id_of("ParamBodyAngleX")),
      eye_ball_x(id_of("ParamEyeBallX")),
      eye_ball_y(id_of("ParamEyeBallY")) {}

LAppModel::~LAppModel() {
    // The renderer goes first, because the textures released next are bound to it.
    leave_device();
    for (const std::uint64_t id : bound_texture_ids) LAppTextureManager::instance().release_texture(id);
}

std::unique_ptr<LAppModel> LAppModel::load_setting(const std::string& directory,
                                                   const std::string& file_name) {
    debug_print("[APP]load model setting: %s", file_name.c_str());
    const std::string path = directory + file_name;
    std::unique_ptr<Csm::ICubismModelSetting> setting;
    // The directory is empty because `path` already contains it; the error below shows the same
    // path.
    with_file("", path,
              [&](auto... file) { setting = std::make_unique<Csm::CubismModelSettingJson>(file...); });
    if (!setting) throw RgssError("failed to load model setting \n" + path);

    // Without a moc there is nothing to set up: the framework's user model would use the moc that it lacks.
    const std::string moc_name = setting->GetModelFileName();
    if (moc_name.empty()) return nullptr;
    debug_print("[APP]create model: %s", moc_name.c_str());
    const std::string moc_path = directory + moc_name;
    const std::optional<FileBytes> moc = read_model_file(moc_path);
    if (!moc) return nullptr;
    // The moc is tried out before a model exists, so `LoadModel` is given only one that the Core
    // revives.
    if (moc->empty() || !revives(moc->data(), moc->size())) {
        debug_print("[APP]unreadable file: %s", moc_path.c_str());
        debug_print("[APP]delete buffer: %s", moc_path.c_str());
        return nullptr;
    }

    std::unique_ptr<LAppModel> model(new LAppModel(std::move(setting), directory));
    // `LoadModel` makes `_model` and `_modelMatrix`, which the set-up uses, and the renderer made
    // in `enter_device` needs the finished model. The three calls must keep this order.
    model->LoadModel(moc->data(), moc->size());
    debug_print("[APP]delete buffer: %s", moc_path.c_str());
    model->setup_from_setting();
    model->enter_device();
    return model;
}

void LAppModel::setup_from_setting() {
    load_expressions();
    with_file(home_directory, setting->GetPhysicsFileName(), [this](auto... file) { LoadPhysics(file...); });
    with_file(home_directory, setting->GetPoseFileName(), [this](auto... file) { LoadPose(file...); });
    if (setting->GetEyeBlinkParameterCount() > 0) _eyeBlink = Csm::CubismEyeBlink::Create(setting.get());
    setup_breath();
    with_file(home_directory, setting->GetUserDataFile(), [this](auto... file) { LoadUserData(file...); });

    // These lists must be filled before the motions are loaded below, since `load_motion` hands
    // them to every motion.
    for (int i = 0; i < setting->GetEyeBlinkParameterCount(); ++i) {
        eye_blink_ids.PushBack(setting->GetEyeBlinkParameterId(i));
    }
    for (int i = 0; i < setting->GetLipSyncParameterCount(); ++i) {
        lip_sync_ids.PushBack(setting->GetLipSyncParameterId(i));
    }

    Csm::csmMap<Csm::csmString, Csm::csmFloat32> layout;
    setting->GetLayoutMap(layout);
    _modelMatrix->SetupFromLayout(layout);
    // `update` begins by loading the saved parameters, so there has to be a saved state before the
    // first frame.
    _model->SaveParameters();

    for (int i = 0; i < setting->GetMotionGroupCount(); ++i) {
        preload_motion_group(setting->GetMotionGroupName(i));
    }
    _motionManager->StopAllMotions();
}

void LAppModel::load_expressions() {
    for (int i = 0; i < setting->GetExpressionCount(); ++i) {
        const std::string name = setting->GetExpressionName(i);
        with_file(home_directory, setting->GetExpressionFileName(i), [&](auto... file) {
            // An expression that fails to load is not listed. When two share a name, the later one
            // replaces the motion of the earlier.
            if (Motion loaded{LoadExpression(file..., name.c_str())}) {
                expression_named(name).motion = std::move(loaded);
            }
        });
    }
}

void LAppModel::setup_breath() {
    // The parameter, its offset and peak, the seconds of a cycle, the weight.
    Csm::csmVector<Csm::CubismBreath::BreathParameterData> waves;
    // Each wave adds its offset plus the peak times a sine, all times the weight: here -7.5 to
    // 7.5. The wave of `ParamBreath`, with offset and peak 0.5, adds 0 to 0.5.
    waves.PushBack({angle_x, 0, 15, 6.5345f, 0.5f});
    waves.PushBack({angle_y, 0, 8, 3.5345f, 0.5f});
    waves.PushBack({angle_z, 0, 10, 5.5345f, 0.5f});
    waves.PushBack({body_angle_x, 0, 4, 15.5345f, 0.5f});
    waves.PushBack({id_of("ParamBreath"), 0.5f, 0.5f, 3.2345f, 0.5f});
    _breath = Csm::CubismBreath::Create();
    _breath->SetParameters(waves);
}

void LAppModel::preload_motion_group(const std::string& group) {
    for (int i = 0; i < setting->GetMotionCount(group.c_str()); ++i) {
        debug_print("[APP]load motion: %s%s => [%s_%d] ", home_directory.c_str(),
                    setting->GetMotionFileName(group.c_str(), i), group.c_str(), i);
        // The entry is made even when the motion is null. It tells `start_motion` that the
        // settings list this index, so the file may be tried again.
        motions[{group, i}] = load_motion(group, i);
    }
}

LAppModel::Motion LAppModel::load_motion(const std::string& group, int index) {
    Motion motion;
    with_file(home_directory, setting->GetMotionFileName(group.c_str(), index), [&](auto... file) {
        motion.reset(LoadMotion(file..., (group + '_' + std::to_string(index)).c_str()));
    });
    if (!motion) return nullptr;

    // A negative time leaves the one in the motion's own file.
    const float fade_in = setting->GetMotionFadeInTimeValue(group.c_str(), index);
    const float fade_out = setting->GetMotionFadeOutTimeValue(group.c_str(), index);
    if (fade_in >= 0) motion->SetFadeInTime(fade_in);
    if (fade_out >= 0) motion->SetFadeOutTime(fade_out);
    // The cast holds because `LoadMotion` creates a `CubismMotion`. The ids let the motion's
    // eye-blink and lip-sync curves reach the right parameters.
    static_cast<Csm::CubismMotion&>(*motion).SetEffectIds(eye_blink_ids, lip_sync_ids);
    return motion;
}

void LAppModel::start_motion(const std::string& group, int index, MotionPriority priority) {
    // A group or index that the settings do not list has no entry, and nothing starts.
    const auto listed = motions.find({group, index});
    if (listed == motions.end()) return;

    // A file that was of no use at set-up gets another chance, but not on every idle frame.
    Motion read_now =
        listed->second || priority == MotionPriority::idle ? nullptr : load_motion(group, index);
    if (!listed->second && !read_now) return;

    // Only a start gives a reservation back, so none is made until the motion is at hand.
    const int level = static_cast<int>(priority);
    if (priority == MotionPriority::force) {
        // Force writes the reservation without comparing. `ReserveMotion` refuses a level that is
        // not above both the playing and the reserved one: normal (2) replaces idle (1), but not
        // another normal.
        _motionManager->SetReservePriority(level);
    } else if (!_motionManager->ReserveMotion(level)) {
        debug_print("[APP]can't start motion.");
        return;
    }
    debug_print("[APP]start motion: [%s_%d]", group.c_str(), index);
    // A motion read just now passes to the manager, which deletes it when it is done. A preloaded
    // one stays in `motions` and can be started again.
    const bool auto_delete = read_now != nullptr;
    _motionManager->StartMotionPriority(auto_delete ? read_now.release() : listed->second.get(), auto_delete,
                                        level);
}

void LAppModel::start_random_motion(const std::string& group, MotionPriority priority) {
    const int count = setting->GetMotionCount(group.c_str());
    // The check for a positive count also keeps the remainder from dividing by zero; a count of 3
    // gives indices 0 to 2.
    if (count > 0) start_motion(group, std::rand() % count, priority);
}

// A name that the model lacks is listed from now on, without a motion.
LAppModel::Expression& LAppModel::expression_named(const std::string& name) {
    // The reference holds only until the next new name, since adding to the vector may move its
    // elements.
    const auto found = std::ranges::find(expressions, name, &Expression::name);
    return found != expressions.end() ? *found : expressions.emplace_back(Expression{name, nullptr});
}

void LAppModel::set_expression(const std::string& name) {
    debug_print("[APP]expression: [%s]", name.c_str());
    if (const Motion& motion = expression_named(name).motion) {
        // The list keeps the motion, so the manager must not delete it. Force lets a new
        // expression replace the current one at any time.
        _expressionManager->StartMotionPriority(motion.get(), false, static_cast<int>(MotionPriority::force));
    } else {
        debug_print("[APP]expression[%s] is null ", name.c_str());
    }
}

void LAppModel::set_random_expression() {
    // The name passed on lies inside `expressions`. It is found there again, so the vector does
    // not grow while the reference is in use. Listed names without a motion can be drawn too, and
    // then nothing changes.
    if (!expressions.empty()) set_expression(expressions[std::rand() % expressions.size()].name);
}

void LAppModel::update() {
    const float delta = frame_delta_seconds;

    // What motions and scripts set is kept from frame to frame. All the rest is laid over it anew.
    _model->LoadParameters();
    bool motion_updated = false;
    // In the frame that starts an idle motion nothing is advanced; the motion first moves the
    // parameters in the next one.
    if (_motionManager->IsFinished()) {
        start_random_motion("Idle", MotionPriority::idle);
    } else {
        motion_updated = _motionManager->UpdateMotion(_model, delta);
    }
    // Everything after this line is shown but not saved. If the save came later, breath and drag
    // would add up from frame to frame.
    _model->SaveParameters();

    // While a motion moves the parameters, automatic blinking stays off, so that it does not
    // overwrite the eyes.
    if (_eyeBlink && !motion_updated) _eyeBlink->UpdateParameters(_model, delta);
    _expressionManager->UpdateMotion(_model, delta);
    follow_drag(delta);
    _breath->UpdateParameters(_model, delta);
    // Physics reads the parameters as its input, so it follows all that moves them.
    if (_physics) _physics->Evaluate(_model, delta);
    if (_pose) _pose->UpdateParameters(_model, delta);
    // The Core computes the drawable shapes from the final parameters here, so no change above may
    // move below it.
    _model->Update();
}

void LAppModel::follow_drag(float delta) {
    _dragManager->Update(delta);
    const float x = _dragManager->GetX();
    const float y = _dragManager->GetY();
    // The framework eases the drag towards the target. For x 0.5 and y -1 this adds 15 to
    // `angle_x`, -30 to `angle_y` and 15 to `angle_z`, so the head tilts only when the drag is off
    // both axes.
    _model->AddParameterValue(angle_x, x * 30);
    _model->AddParameterValue(angle_y, y * 30);
    _model->AddParameterValue(angle_z, x * y * -30);
    _model->AddParameterValue(body_angle_x, x * 10);
    _model->AddParameterValue(eye_ball_x, x);
    _model->AddParameterValue(eye_ball_y, y);
}

bool LAppModel::hit_test(std::string_view area, float x, float y) {
    for (int i = 0; i < setting->GetHitAreasCount(); ++i) {
        // The first area of that name decides, even if a later one has the same name.
        if (area == setting->GetHitAreaName(i)) return IsHit(setting->GetHitAreaId(i), x, y);
    }
    return false;
}

// The framework saves all parameters or none. Saving those that are shown would keep the last frame's
// breath, drag and expression, and the next frame would add them again.
//
// The framework stores NaN, which every later frame would start from, and a share outside 0 to 1 would leave
// the parameter's range. Neither reaches it.
void LAppModel::change_parameter(Csm::CubismIdHandle id, ParameterChange change, float value, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    // `clamp` lets NaN through, hence the check after it. The product catches an infinite value
    // with weight 0.
    if (std::isnan(value) || std::isnan(weight) || std::isnan(value * weight)) return;
    const auto apply = [&] {
        if (change == ParameterChange::set) {
            _model->SetParameterValue(id, value, weight);
        } else {
            _model->AddParameterValue(id, value, weight);
        }
    };
    // First on the values now shown, then on the saved ones. If 10 is saved and breath has raised
    // it to 13, adding 5 at full weight shows 18 and saves 15.
    apply();
    const float changed = _model->GetParameterValue(id);
    const int count = _model->GetParameterCount();
    shown_values.resize(count);
    // A copy is needed because `LoadParameters` below overwrites the shown values with the saved
    // ones.
    for (int i = 0; i < count; ++i) shown_values[i] = _model->GetParameterValue(i);

    _model->LoadParameters();
    apply();
    _model->SaveParameters();

    for (int i = 0; i < count; ++i) _model->SetParameterValue(i, shown_values[i]);
    _model->SetParameterValue(id, changed);  // one that the model lacks is not among those counted
}

void LAppModel::MotionEventFired(const Csm::csmString& text) {
    Csm::Utils::CubismDebug::Print(Csm::CubismFramework::Option::LogLevel_Info,
                                   "[CSM][I]%s is fired on LAppModel!!\n", text.GetRawString());
}

void LAppModel::draw(Csm::CubismMatrix44& projection) {
    // The screen's size changes only in a device reset, which the frame does not outlast.
    if (!has_frame) {
        // Four bytes a pixel: 640 by 480 takes 1,228,800. The cast comes first, so the product is
        // formed in 64 bits.
        frame_charge = picture_memory.take(std::uint64_t(screen_width) * screen_height * 4);
        has_frame =
            frame_charge && render_frame.CreateOffscreenFrame(d3d_device, screen_width, screen_height);
        if (!has_frame) {
            // A failed attempt returns its charge. `has_frame` stays false, so the next frame
            // tries again.
            frame_charge.reset();
            return report_shortage(
                "Not enough memory for a Live2D model's picture: it is left out of the frame.");
        }
    }
    auto* const renderer = GetRenderer<Csm::Rendering::CubismRenderer_D3D9>();
    if (!renderer) return;

    render_frame.BeginDraw(d3d_device);
    // Cleared to full transparency, so only the model itself covers what lies behind the sprite.
    render_frame.Clear(d3d_device, 0, 0, 0, 0);
    // This changes the caller's matrix, so each draw needs a fresh projection. Points go through
    // the model matrix first, then the projection.
    projection.MultiplyByMatrix(_modelMatrix);
    renderer->SetMvpMatrix(&projection);
    renderer->DrawModel();
    render_frame.EndDraw(d3d_device);
}

void LAppModel::leave_device() {
    render_frame.DestroyOffscreenFrame();
    // From now on `frame_texture` answers null, and the next `draw` makes a frame of the size that
    // the screen then has.
    has_frame = false;
    frame_charge.reset();
    DeleteRenderer();
}

void LAppModel::enter_device() {
    // The renderer must exist before the textures, which are bound to it.
    CreateRenderer();
    setup_textures();
}

void LAppModel::setup_textures() {
    auto* const renderer = GetRenderer<Csm::Rendering::CubismRenderer_D3D9>();
    // The ids are only forgotten here, since the texture manager has released its textures before
    // a model enters the device again.
    bound_texture_ids.clear();
    for (int i = 0; i < setting->GetTextureCount(); ++i) {
        const std::string name = setting->GetTextureFileName(i);
        if (name.empty()) continue;

        const std::string path = home_directory + name;
        const ArchivedFile archived(path);
        const auto image = archived ? archived.bytes() : std::span<const std::uint8_t>();
        // An image that yields no texture leaves its slot unbound and the rest go on. `i` stays
        // the index from the settings, which the model's drawables refer to.
        if (const auto info = LAppTextureManager::instance().create_texture(image, path)) {
            renderer->BindTexture(i, info->texture);
            bound_texture_ids.push_back(info->id);
        }
    }
    // Tells the renderer that the colours in the textures are not yet multiplied by their alpha.
    renderer->IsPremultipliedAlpha(false);
}

}  // namespace lvx
