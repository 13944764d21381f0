/*
 * Makes L2D a script class. `define_l2d_class` binds most names straight to members of L2D; the
 * functions before it serve where the script's form differs: an order of conversion, a default for
 * a missing argument, a limit on a value, or an argument handed back as the result.
 * `l2d_initialize` loads the model first and then gives the sprite its colour, tone and viewport.
 */
#include "models/live2d/l2d_binding.h"

#include "bitmap/device.h"

namespace lvx {
namespace {

using Name = Argument<std::string_view>;

// This, `lookat` and `hit_test` convert their arguments from the last to the first.
void l2d_initialize(Object<L2D> self, VALUE directory, VALUE setting_file) {
    setting_file = Name::hold(setting_file);
    directory = Name::hold(directory);
    live_device();
    // This throws when the settings file cannot be read, and the viewport, colour and tone are
    // then not touched.
    self->load(Name::get(directory), Name::get(setting_file));
    // The views passed to `load` own no characters, so both strings must stay alive until it has
    // returned.
    keep_alive(std::pair(directory, setting_file));
    self.keep("viewport", Qnil);
    self->color = std::make_shared<ColorValue>();
    self->tone = std::make_shared<ToneValue>();
    keep_color_and_tone(self);
    self->set_viewport(nullptr);
}

// `y` arrives converted, `x` is converted here, and `live()` is asked for the sprite only after
// both.
void l2d_lookat(Live<L2D> self, VALUE x, int y) {
    const int point_x = from_script<int>(x);
    self.live().lookat(point_x, y);
}

bool l2d_hit_test(Live<L2D> self, VALUE area, VALUE x, int y) {
    const int point_x = from_script<int>(x);
    // The area comes last, after `y` and `x`; its string must outlive the view that `hit_test`
    // reads.
    area = Name::hold(area);
    const bool hit = self.live().hit_test(Name::get(area), point_x, y);
    keep_alive(area);
    return hit;
}

template <float ModelPlacement::*Zoom>
void l2d_set_zoom(L2D& self, float zoom) {
    // A zoom of 0 or less turns into 1, so -0.5 gives the natural size, while 0.25 stays as it is.
    self.*Zoom = zoom <= 0 ? 1 : zoom;
}

MotionPriority priority_of(std::optional<bool> force) {
    // An argument left out and an explicit false both give normal priority.
    return force == true ? MotionPriority::force : MotionPriority::normal;
}

void l2d_set_motion(L2D& self, std::string_view group, int index, std::optional<bool> force) {
    self.set_motion(group, index, priority_of(force));
}

void l2d_set_random_motion(L2D& self, std::string_view group, std::optional<bool> force) {
    self.set_random_motion(group, priority_of(force));
}

template <ParameterChange Change>
void l2d_change_param(L2D& self, std::string_view name, float value, std::optional<float> weight) {
    // Without a weight the change applies in full.
    self.change_param(name, Change, value, weight.value_or(1));
}

// Calls `Form`, and answers the argument at `Index` as it was given.
template <auto Form, std::size_t Index>
VALUE answering(Live<L2D> self, Arguments given) {
    // The call converts the arguments for itself; `given` still holds the script's own objects,
    // and one of these is the answer.
    call_form<Form>(self, given);
    return given[Index];
}

VALUE l2d_set_expression(Live<L2D> self, VALUE name) {
    return answering<&L2D::set_expression, 0>(self, {&name, 1});
}

}  // namespace

void define_l2d_class() {
    const auto l2d = define_drawable<L2D>();
    l2d.chaining_method<l2d_initialize>("initialize");
    l2d.method<&L2D::dispose>("dispose");  // raises the second time
    l2d.property<&L2D::offset_x>("x");
    l2d.property<&L2D::offset_y>("y");
    l2d.getter<&L2D::model_zoom_x>("zoom_x");
    // The setter goes through `l2d_set_zoom`, so the getter may answer 1 where the script has
    // assigned 0.
    l2d.setter<l2d_set_zoom<&L2D::model_zoom_x>>("zoom_x");
    l2d.getter<&L2D::model_zoom_y>("zoom_y");
    l2d.setter<l2d_set_zoom<&L2D::model_zoom_y>>("zoom_y");
    l2d.property<&Sprite::opacity, Opacity>("opacity");
    l2d.property<&Sprite::blend_type>("blend_type");
    declare_color_and_tone<When::always>(l2d);
    l2d.method<l2d_lookat>("lookat");
    l2d.method<l2d_set_expression>("set_expression");
    l2d.method<&L2D::set_random_expression>("set_random_expression");
    l2d.method<l2d_set_motion>("set_motion");
    l2d.method<l2d_set_random_motion>("set_random_motion");
    l2d.method<l2d_hit_test>("hit_test");
    l2d.method<&L2D::get_param>("get_param");
    // Index 1 of name, value and weight is the value, so the script gets back the value it passed,
    // not the parameter's resulting one.
    l2d.method<answering<l2d_change_param<ParameterChange::set>, 1>>("set_param");
    l2d.method<answering<l2d_change_param<ParameterChange::add>, 1>>("add_param");
    declare_effect_methods(l2d);
}

}  // namespace lvx
