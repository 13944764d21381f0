/*
 * Lets scripts read the game pads through the module Controller and its class State. Each State
 * object made by `view_of` points straight at an entry of `controller_pads`, so a script that
 * keeps one sees later polls through it without asking again. Button queries turn their argument
 * into a bit with `controller_button_index`, then apply a test from hold_count.h to that bit's
 * hold count. Nothing here polls: the readings change as `poll_controllers` and
 * `clear_controllers` run.
 */
#include "input/controller_binding.h"

#include <ranges>

#include "host/runtime/binding.h"
#include "input/controller_pads.h"
#include "input/hold_count.h"
#include "input/name_argument.h"

namespace lvx {
namespace {

VALUE controller_state_class;

}  // namespace

template <>
inline constexpr ScriptType script_type<ControllerState>{controller_state_class, "State"};

namespace {

// The object shows the pad itself, not a copy, and owns nothing: the pads last as long as the process.
Object<ControllerState> view_of(ControllerState& pad) {
    // The empty owner means that there is no control block, so dropping the last copy deletes
    // nothing. A shared_ptr made from `&pad` alone would try to delete an element of the static
    // array.
    return wrap(std::shared_ptr<ControllerState>(std::shared_ptr<void>(), &pad));
}

VALUE controller_states() { return new_array(controller_pads.pads | std::views::transform(view_of)); }

// Goes by index, so with pads 1 and 3 connected it answers pad 1. With none connected it answers
// nil.
VALUE controller_first_state() {
    const auto first = std::ranges::find_if(controller_pads.pads, &ControllerState::connected);
    return first == controller_pads.pads.end() ? Qnil : view_of(*first).value;
}

// An unknown name gives nullopt, which `state_test` answers with false, but a number outside 0 to
// 15 raises an error. Bits 10 and 11 have no name and can be asked for by number only.
std::optional<int> controller_button_index(VALUE button) {
    if (is_symbol_or_string(button)) return controller_button_named(from_script<Name>(button));
    if (!is_fixnum(button)) throw TypeError("not an integer or a symbol");
    const int bit = fixnum_value(button);
    if (bit < 0 || bit >= Gamepad::button_count) throw RgssError("index out of range");
    return bit;
}

template <CountTest test>
bool state_test(const ControllerState& self, VALUE button) {
    const std::optional<int> bit = controller_button_index(button);
    // The check of `bit` has to come first, as `*bit` is undefined for an unknown name. The count
    // is in polls: `is_repeat` holds at 1, 24, 30, 36 and so on.
    return bit && test(self.hold[*bit]);
}

template <auto Trigger>
int state_trigger(const ControllerState& self) {
    return self.current.*Trigger;
}

// `std::invoke` lets `Reading` be a field such as `Stick::x` or a method such as `Stick::dir4`.
template <auto Side, auto Reading>
int state_stick(const ControllerState& self) {
    return std::invoke(Reading, self.current.*Side);
}

// `view_of` ties each State to a pad. Raising an error here and in `initialize_copy` keeps scripts
// from getting one through `new`, `dup` or `clone`.
void state_initialize(Object<ControllerState>) { throw RgssError("cannot create built-in classes"); }
void state_initialize_copy(Object<ControllerState>, VALUE) {
    throw RgssError("cannot copy built-in classes");
}
VALUE state_pressed_buttons(const ControllerState& self) { return new_array(self.pressed_buttons()); }

void define_controller_state(VALUE controller_module) {
    constexpr auto left = &Gamepad::left_stick;
    constexpr auto right = &Gamepad::right_stick;
    const ScriptClass<ControllerState> state(ruby_api.rb_define_class_id_under(
        controller_module, ruby_api.rb_intern("State"), ruby_api.rb_cObject));
    state.method<state_initialize>("initialize");
    state.method<state_initialize_copy>("initialize_copy");
    state.method<state_trigger<&Gamepad::left_trigger>>("left_trigger_value");
    state.method<state_trigger<&Gamepad::right_trigger>>("right_trigger_value");
    state.method<state_stick<left, &Stick::x>>("thumb_left_x");
    state.method<state_stick<left, &Stick::y>>("thumb_left_y");
    state.method<state_stick<right, &Stick::x>>("thumb_right_x");
    state.method<state_stick<right, &Stick::y>>("thumb_right_y");
    state.method<state_stick<left, &Stick::dir4>>("thumb_left_dir4");
    state.method<state_stick<left, &Stick::dir8>>("thumb_left_dir8");
    state.method<state_stick<right, &Stick::dir4>>("thumb_right_dir4");
    state.method<state_stick<right, &Stick::dir8>>("thumb_right_dir8");
    state.method<state_test<is_press>>("press?");
    state.method<state_test<is_trigger>>("trigger?");
    state.method<state_test<is_repeat>>("repeat?");
    state.method<state_pressed_buttons>("pressed_buttons");
}

}  // namespace

void define_controller_module(VALUE input_module) {
    const ScriptModule controller(ruby_api.rb_define_module_under(input_module, "Controller"));
    define_controller_state(controller.value);
    controller.function<controller_states>("states");
    controller.function<controller_first_state>("first_state");
}

}  // namespace lvx
