/*
 * Joins a sprite to a model that may be absent, and keeps `l2d_list` in step with it: `load`
 * enters the sprite there, `drop_model` takes it out. The script's operations check for a model
 * first and then pass the call on, with points converted to model space and names to the
 * framework's handles. The client reaches `render_model` through the list, which is why that
 * method needs no check.
 */
#include "models/live2d/l2d.h"

#include <Id/CubismIdManager.hpp>

#include <algorithm>
#include <cmath>

#include "host/runtime/game_window.h"

namespace lvx {

L2D::~L2D() { drop_model(); }

// The new model is complete before the old one is touched, so an exception from `load_setting`
// leaves the sprite as it was.
void L2D::load(std::string_view directory, std::string_view setting_file) {
    std::unique_ptr<LAppModel> loaded =
        LAppModel::load_setting(std::string(directory), std::string(setting_file));

    drop_model();
    // Loading into a disposed sprite brings it back, with the placement at its defaults.
    if (disposed) reset();
    *src_rect = {0, 0, screen_width, screen_height};
    if (loaded) l2d_list.push_back(this);
    model = std::move(loaded);
}

void L2D::drop_model() {
    // Only a sprite with a model is in the list, so this must come before the model is reset.
    if (model) std::erase(l2d_list, this);
    model.reset();
}

void L2D::reset() {
    Sprite::reset();
    static_cast<ModelPlacement&>(*this) = {};
}

void L2D::dispose() {
    Sprite::dispose();
    drop_model();
}

void L2D::render_model() {
    const Point zoom = scale(screen_width, screen_height);
    const Point shift = translation(screen_width, screen_height);
    Csm::CubismMatrix44 projection;
    // These calls set elements of the matrix and do not multiply it, so the shift is not scaled by
    // the zoom.
    projection.Scale(zoom.x, zoom.y);
    projection.TranslateX(shift.x);
    projection.TranslateY(shift.y);

    model->update();
    model->draw(projection);
}

namespace {

// The framework follows a target at any distance, and one at infinity, or NaN, for ever after. Far beyond the
// frame, every parameter that the drag moves is at the end of its range anyway.
float within_reach(float position) {
    constexpr float farthest = 8;
    // 20 becomes 8, minus infinity becomes -8 and NaN becomes 0.
    return std::isnan(position) ? 0 : std::clamp(position, -farthest, farthest);
}

}  // namespace

void L2D::lookat(int point_x, int point_y) {
    const Point point = to_model(point_x, point_y, screen_width, screen_height);
    if (model) model->SetDragging(within_reach(point.x), within_reach(point.y));
}

bool L2D::hit_test(std::string_view area, int point_x, int point_y) {
    const Point point = to_model(point_x, point_y, screen_width, screen_height);
    return model && model->hit_test(area, point.x, point.y);
}

void L2D::set_expression(std::string_view name) {
    if (model) model->set_expression(std::string(name));
}

void L2D::set_random_expression() {
    if (model) model->set_random_expression();
}

void L2D::set_motion(std::string_view group, int index, MotionPriority priority) {
    if (model) model->start_motion(std::string(group), index, priority);
}

void L2D::set_random_motion(std::string_view group, MotionPriority priority) {
    if (model) model->start_random_motion(std::string(group), priority);
}

float L2D::get_param(std::string_view name) {
    return model ? model->GetModel()->GetParameterValue(parameter_id(name)) : 0;
}

void L2D::change_param(std::string_view name, ParameterChange change, float value, float weight) {
    if (model) model->change_parameter(parameter_id(name), change, value, weight);
}

// The framework's own look-up is a linear search.
Csm::CubismIdHandle L2D::parameter_id(std::string_view name) {
    // The handles belong to the framework's id manager and not to a model, so the map stays good
    // when another model is loaded.
    if (const auto known = parameter_ids.find(name); known != parameter_ids.end()) return known->second;
    const std::string key(name);
    return parameter_ids[key] = Csm::CubismFramework::GetIdManager()->GetId(key.c_str());
}

}  // namespace lvx
