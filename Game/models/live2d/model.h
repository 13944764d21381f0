#pragma once

#include <CubismFramework.hpp>
#include <ICubismModelSetting.hpp>
#include <Model/CubismUserModel.hpp>
#include <Rendering/D3D9/CubismOffscreenSurface_D3D9.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/memory_budget.h"
#include "host/runtime/owners.h"
#include "host/runtime/resource_file.h"

namespace lvx {

// A motion starts only above the priority of the one that plays, unless it is forced.
enum class MotionPriority { idle = 1, normal = 2, force = 3 };

enum class ParameterChange { set, add };

// One Live2D model, with all that its settings file names. It always has its `CubismModel`: a settings file
// whose moc is not named, missing, empty or rejected makes none at all.
class LAppModel final : public Csm::CubismUserModel {
public:
    ~LAppModel() override;

    // Throws when the settings file cannot be read; null when it names no moc that the Core revives. Any
    // other file that cannot be read is logged and left out. The directory is put before every file name as
    // it is.
    static std::unique_ptr<LAppModel> load_setting(const std::string& directory,
                                                   const std::string& file_name);

    // Advances by `frame_delta_seconds`.
    void update();

    // Into the render frame, which has the screen's size. Between the renderer's `StartFrame` and `EndFrame`.
    void draw(Csm::CubismMatrix44& projection);

    // Null until the model is drawn.
    IDirect3DTexture9* frame_texture() { return has_frame ? render_frame.GetTexture() : nullptr; }

    // Around a change of the device. In between, LAppTextureManager must release its textures.
    void leave_device();
    void enter_device();

    // Nothing starts when the motion does not exist or its priority is too low.
    void start_motion(const std::string& group, int index, MotionPriority priority);
    void start_random_motion(const std::string& group, MotionPriority priority);

    void set_expression(const std::string& name);
    void set_random_expression();

    // The point is in the space that the model matrix maps to.
    bool hit_test(std::string_view area, float x, float y);

    // The change shows at once, and later frames start from it.
    void change_parameter(Csm::CubismIdHandle id, ParameterChange change, float value, float weight);

private:
    using Motion = Owned<Csm::ACubismMotion*, Csm::ACubismMotion::Delete>;

    struct Expression {
        std::string name;
        Motion motion;
    };

    LAppModel(std::unique_ptr<Csm::ICubismModelSetting> model_setting, std::string directory);

    void MotionEventFired(const Csm::csmString& text) override;

    void setup_from_setting();
    void load_expressions();
    void setup_breath();
    void setup_textures();
    void preload_motion_group(const std::string& group);
    Motion load_motion(const std::string& group, int index);
    Expression& expression_named(const std::string& name);
    void follow_drag(float delta);

    std::unique_ptr<Csm::ICubismModelSetting> setting;
    std::string home_directory;
    Csm::csmVector<Csm::CubismIdHandle> eye_blink_ids, lip_sync_ids;
    std::map<std::pair<std::string, int>, Motion> motions;
    std::vector<Expression> expressions;
    std::vector<std::uint64_t> bound_texture_ids;
    std::vector<float> shown_values;  // scratch space of `change_parameter`
    Csm::Rendering::CubismOffscreenFrame_D3D9 render_frame;
    bool has_frame = false;
    MemoryCharge frame_charge;
    const Csm::CubismIdHandle angle_x, angle_y, angle_z, body_angle_x, eye_ball_x, eye_ball_y;
};

}  // namespace lvx
