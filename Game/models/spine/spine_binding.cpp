/*
 * Registers Spine as a class for scripts and adapts its calls. define_spine_class binds simple
 * accessors straight to Spine members, while the functions in the unnamed namespace stand in where
 * an argument is optional, must be converted, or must outlive the call. Script objects reach the
 * kit's code as views or copies, so these functions settle when an argument is converted, when the
 * object is looked up, and how long a string is held.
 */
#include "models/spine/spine_binding.h"

#include "models/spine/spine.h"
#include "render/drawable_binding.h"

namespace lvx {

VALUE spine_class;
template <>
inline constexpr ScriptType script_type<Spine>{spine_class, "Spine", "disposed spine"};

namespace {

using Name = std::string_view;

// The viewport is checked and taken before the paths are.
void spine_initialize(Object<Spine> self, VALUE atlas, VALUE skeleton,
                      std::optional<NilOr<Viewport>> viewport) {
    init_drawable(self, viewport);
    // Both paths are held before a view of either is taken, so converting the second cannot come
    // between taking the first view and using it.
    atlas = Argument<Name>::hold(atlas);
    skeleton = Argument<Name>::hold(skeleton);
    self.live().load(Argument<Name>::get(atlas), Argument<Name>::get(skeleton));
    // A view does not keep its string from the garbage collector; this last use of both values
    // does, until load has returned.
    keep_alive(std::pair(atlas, skeleton));
}

// Here the arguments are checked before the object is.
void spine_set_animation(Object<Spine> self, int track, Name name, std::optional<bool> loop) {
    self.live().set_animation(track, name, loop.value_or(true));
}

void spine_set_skin(Live<Spine> self, VALUE given) {
    // The names are copied out of the script's objects, so set_skin does not depend on them.
    const std::vector<std::string> names = strings_of(given);
    self.live().set_skin(names);
}

// The position is converted only for a bone that exists. That may replace the skeleton, so it is found anew.
void spine_set_bone_position(Live<Spine> self, VALUE name, VALUE x, VALUE y) {
    const VALUE string = Argument<Name>::hold(name);
    const auto find_bone = [&] { return self.live().find_bone(Argument<Name>::get(string)); };
    // For an unknown bone the call ends quietly, and x and y are not even converted.
    if (!find_bone()) return;
    const float local_x = from_script<float>(x);
    const float local_y = from_script<float>(y);
    if (spine::Bone* const bone = find_bone()) {
        bone->setX(local_x);
        bone->setY(local_y);
    }
    keep_alive(string);
}

bool spine_event_triggered(Spine& self, int track, Name name, std::optional<bool> keep) {
    return self.event_triggered(track, name, keep.value_or(false));
}

}  // namespace

void define_spine_class() {
    const auto spine = define_drawable<Spine>();
    spine.chaining_method<spine_initialize>("initialize");
    spine.property<&Spine::skeleton_x>("x");
    spine.property<&Spine::skeleton_y>("y");
    spine.property<&Spine::skeleton_zoom_x>("zoom_x");
    spine.property<&Spine::skeleton_zoom_y>("zoom_y");
    spine.property<&Spine::skeleton_opacity, Opacity>("opacity");
    spine.method<&Spine::update>("update");
    spine.method<spine_set_animation>("set_animation");
    spine.method<&Spine::set_animation_alpha>("set_animation_alpha");
    spine.method<&Spine::clear_animation>("clear_animation");
    spine.method<spine_set_skin>("set_skin");
    spine.method<spine_set_bone_position>("set_bone_position");
    spine.method<spine_event_triggered>("get_event_triggered");
    spine.method<&Spine::event_int>("get_event_int_data");
    spine.method<&Spine::event_float>("get_event_float_data");
    spine.method<&Spine::event_string>("get_event_string_data");
    // Bound to a variable outside the class, so the mix time is one setting shared by the
    // skeletons and not a property of one.
    spine.variable<&spine_mix_time>("mix_time");
}

}  // namespace lvx
