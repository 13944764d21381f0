/*
 * Defines the script module Graphics as a thin layer over the renderer, the frame timer and the
 * window. Most functions fetch the renderer through live_renderer on each call and keep no
 * reference to it, which matters because a reset recreates it. Fades and transitions start an
 * effect on the renderer and then wait out its frames, so the script resumes afterwards. Switching
 * to or from full screen is only requested here, by setting a flag.
 */
#include "render/graphics_binding.h"

#include "bitmap/bitmap_binding.h"
#include "host/runtime/binding.h"
#include "host/runtime/game_window.h"
#include "host/runtime/string_literal.h"
#include "render/renderer.h"

namespace lvx {
namespace {

// The movie's name goes between the two halves.
constexpr const char* movie_script[] = {
    "$__RGSS_movie_sprite = Sprite.new;"
    "$__RGSS_movie_sprite.z = 9999;"
    "$__RGSS_movie_sprite.start_video(",
    ");"
    "$__RGSS_movie_sprite.zoom_x = Graphics.width / $__RGSS_movie_sprite.video_width.to_f;"
    "$__RGSS_movie_sprite.zoom_y = Graphics.height / $__RGSS_movie_sprite.video_height.to_f;"
    "while $__RGSS_movie_sprite.video_playing?;"
    "$__RGSS_movie_sprite.update;"
    "Graphics.wait(1);"
    "end;"
    "$__RGSS_movie_sprite.bitmap.dispose;"
    "$__RGSS_movie_sprite.dispose;"
    "Audio.bgm_stop;",
};

// Together with `set`, turns a plain Renderer field into a script property; the field is picked at
// compile time.
template <auto Field>
auto get() {
    return live_renderer().*Field;
}

template <auto Field>
void set(detail::FieldType<Field> value) {
    live_renderer().*Field = value;
}

void graphics_reset() {
    live_renderer();
    Renderer::recreate();
}

void graphics_update() {
    live_renderer();
    Renderer::update();
}

void graphics_wait(int frames) {
    live_renderer();
    Renderer::wait(frames);
}

// Starts the fade and waits for the same number of frames, so both must be given the same count.
template <bool Out>
void graphics_fade(int frames) {
    live_renderer().start_fade(frames, Out);
    Renderer::wait(frames);
}

// Left-out arguments mean 10 frames, no image name and a vagueness of 40. The default of 10 stands
// in two places, for the start and for the wait, and they have to agree.
void graphics_transition(std::optional<int> frames, std::optional<std::string_view> image,
                         std::optional<int> vague) {
    live_renderer().start_transition(frames.value_or(10), image.value_or(""), vague.value_or(40));
    Renderer::wait(frames.value_or(10));
}

Object<Bitmap> graphics_snap_to_bitmap() {
    const Object<Bitmap> snapshot = new_bitmap();
    live_renderer().snap_screen(*snapshot);
    return snapshot;
}

void graphics_resize_screen(int width, int height) {
    // An unchanged size does nothing, even if the window has been given another size. Otherwise
    // the window is set to the new screen size as well.
    if (width != screen_width || height != screen_height) {
        live_renderer().set_sizes(width, height, width, height);
    }
}

void graphics_resize_window(VALUE width_argument, VALUE height_argument) {
    // In full screen the call returns before the arguments are converted, which is why they arrive
    // as raw VALUEs.
    if (live_renderer().fullscreen()) return;
    const int width = from_script<int>(width_argument);
    const int height = from_script<int>(height_argument);
    if (width != window_width || height != window_height) {
        // Only the window changes; the screen keeps its own size.
        live_renderer().set_sizes(screen_width, screen_height, width, height);
    }
}

void graphics_play_movie(std::string_view name) {
    // The script loops until the video stops playing, so this call lasts as long as the movie. Its
    // `to_f` keeps the zoom fractional: a width of 544 over a video of 640 gives 0.85, where whole
    // numbers would give 0.
    const VALUE source = to_script(movie_script[0] + string_literal(name) + movie_script[1]);
    evaluate(source);
}

void graphics_add_shader(std::string_view functions, std::string_view passes) {
    // After a failed build the previous effect is still in use, so a script that rescues the error
    // can go on drawing.
    if (!live_renderer().effect.build_effect(functions, passes)) throw RgssError("Invaild Shader");
}

bool graphics_fullscreen() { return live_renderer().fullscreen(); }

void graphics_set_fullscreen(bool wanted) {
    // The flag means "switch", not "go to full screen", so it may be set only when the wanted mode
    // differs from the present one.
    if (wanted != graphics_fullscreen()) live_renderer().toggle_requested = true;
}

// The range matches the two values of Filter, 0 for point and 1 for linear, which the cast relies
// on. The "filter" getter returns the same numbers.
void graphics_set_filter(Clamp<0, 1> filter) { live_renderer().filter = static_cast<Filter>(filter.value); }

}  // namespace

void define_graphics_module() {
    const ScriptModule graphics = define_module("Graphics");
    graphics.function<graphics_reset>("__reset__");
    graphics.function<graphics_update>("update");
    graphics.function<graphics_wait>("wait");
    graphics.function<graphics_fade<true>>("fadeout");
    graphics.function<graphics_fade<false>>("fadein");
    graphics.function<[] { live_renderer().freeze(); }>("freeze");
    graphics.function<graphics_transition>("transition");
    graphics.function<graphics_snap_to_bitmap>("snap_to_bitmap");
    // Accepted so that scripts can call it, but has no effect.
    graphics.function<[] {}>("frame_reset");
    graphics.function<graphics_resize_screen>("resize_screen");
    graphics.function<graphics_resize_window>("resize_window");
    graphics.function<graphics_play_movie>("play_movie");
    graphics.function<[] { return screen_width; }>("width");
    graphics.function<[] { return screen_height; }>("height");
    // The timer is a static member of Renderer, so these two do not go through live_renderer.
    graphics.function_pair<[] { return Renderer::frame_timer.frame_rate(); },
                           [](int rate) { Renderer::frame_timer.set_frame_rate(rate); }>("frame_rate");
    graphics.function_pair<get<&Renderer::frame_count>, set<&Renderer::frame_count>>("frame_count");
    graphics.function_pair<get<&Renderer::brightness>, set<&Renderer::brightness>>("brightness");
    // Reads as true whatever is assigned.
    graphics.function_pair<[] { return true; }, [](VALUE) { return true; }>("visible");
    graphics.function<[] { return reinterpret_cast<unsigned>(game_window); }>("window_hwnd");
    graphics.function<graphics_add_shader>("add_shader");
    graphics.function<graphics_fullscreen>("is_fullscreen?");
    graphics.function_pair<graphics_fullscreen, graphics_set_fullscreen>("fullscreen");
    graphics.function<[] { live_renderer().toggle_requested = true; }>("toggle_fullscreen");
    graphics.function_pair<[] { return live_renderer().vsync(); },
                           [](bool on) { live_renderer().set_vsync(on); }>("vsync");
    graphics.function<[] { return static_cast<int>(live_renderer().filter); }>("filter");
    graphics.function<graphics_set_filter>("filter=");
    graphics.function_pair<get<&Renderer::background_exec>, set<&Renderer::background_exec>>(
        "background_exec");
}

}  // namespace lvx
