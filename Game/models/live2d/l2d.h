#pragma once

#include <map>
#include <string_view>

#include "models/live2d/model.h"
#include "models/live2d/placement.h"
#include "render/sprite.h"

namespace lvx {

// A sprite that shows a Live2D model. The model is drawn into a frame of the screen's size, which is the
// sprite's texture: the model moves within the frame, while the sprite stays at its viewport's origin.
// Without a model it shows nothing, and its operations do nothing.
class L2D final : public Sprite, public ModelPlacement {
public:
    ~L2D() override;

    // Replaces the model. Throws, and changes nothing, when the settings file cannot be read; without a moc
    // that can be read, there is no model from then on.
    void load(std::string_view directory, std::string_view setting_file);

    void reset() override;
    void dispose() override;
    IDirect3DTexture9* texture() override { return model ? model->frame_texture() : nullptr; }

    // Points are in pixels of the frame.
    void lookat(int point_x, int point_y);
    bool hit_test(std::string_view area, int point_x, int point_y);

    void set_expression(std::string_view name);
    void set_random_expression();
    void set_motion(std::string_view group, int index, MotionPriority priority);
    void set_random_motion(std::string_view group, MotionPriority priority);

    float get_param(std::string_view name);
    void change_param(std::string_view name, ParameterChange change, float value, float weight);

    // For the entries of `l2d_list`.
    void render_model();
    LAppModel& loaded_model() { return *model; }

private:
    Csm::CubismIdHandle parameter_id(std::string_view name);
    void drop_model();

    std::unique_ptr<LAppModel> model;
    std::map<std::string, Csm::CubismIdHandle, std::less<>> parameter_ids;
};

// Every L2D that has a model, the oldest first. Never destroyed, since they may outlive static destruction.
inline std::vector<L2D*>& l2d_list = *new std::vector<L2D*>;

}  // namespace lvx
