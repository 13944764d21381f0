#include "scene/window_binding.h"

#include "host/runtime/rect.h"
#include "render/drawable_binding.h"
#include "scene/window.h"

namespace lvx {

VALUE window_class;
template <>
inline constexpr ScriptType script_type<Window>{window_class, "Window", "disposed window"};

namespace {

void window_initialize(Object<Window> self, std::optional<int> x, std::optional<int> y,
                       std::optional<int> width, std::optional<int> height) {
    const RectData rect{x.value_or(0), y.value_or(0), width.value_or(0), height.value_or(0)};
    if (rect.width < 0 || rect.height < 0) throw RgssError("invaild argument");

    const Object<Bitmap> contents = new_bitmap();
    const Object<RectData> cursor_rect = new_rect();
    self.keep("contents", contents.value);
    self.keep("cur_rect", cursor_rect.value);
    self.keep("wndskin", Qnil);
    self.keep("viewport", Qnil);
    self->initialize(rect);
    self->create_contents(contents.share());
    self->cursor_rect = cursor_rect.share();
    self.keep("tone", wrap(self->tone).value);
}

void window_set_windowskin(Live<Window> self, NilOr<Bitmap> skin) {
    self.keep("wndskin", skin.value);
    self->windowskin = skin.share();
    self->refresh_skin();
}

void window_set_contents(Live<Window> self, NilOr<Bitmap> contents) {
    self.keep("contents", contents.value);
    self->contents = contents.share();
}

void window_set_cursor_rect(Live<Window> self, Object<RectData> rect) {
    if (rect.value == self.hidden("cur_rect")) return;
    self.keep("cur_rect", rect.value);
    self->cursor_rect = rect.share();
    self->check_cursor_rect();
}

// For the sizes that the composed pictures depend on.
template <int WindowSettings::*Size, int IfNegative>
void window_set_size(Window& self, int size) {
    self.*Size = size < 0 ? IfNegative : size;
    self.refresh_skin();
}

void window_set_padding(Window& self, int padding) { self.padding = self.padding_bottom = padding; }

}  // namespace

void define_window_class() {
    const ScriptClass<Window> window;
    window.chaining_method<window_initialize>("initialize");
    window.uncopyable();
    window.disposable();
    window.method<&Window::update>("update");
    window.method<&Window::move>("move");
    window.method<[](const Window& self) { return self.openness == 255; }>("open?");
    window.method<[](const Window& self) { return self.openness == 0; }>("close?");
    declare_viewport_property(window);
    window.hidden_getter<"wndskin">("windowskin");
    window.setter<window_set_windowskin>("windowskin");
    window.hidden_getter<"contents">("contents");
    window.setter<window_set_contents>("contents");
    window.hidden_getter<"cur_rect">("cursor_rect");
    window.setter<window_set_cursor_rect>("cursor_rect");
    window.property<&Window::active>("active");
    window.property<&Window::visible>("visible");
    window.property<&Window::arrows_visible>("arrows_visible");
    window.property<&Window::pause>("pause");
    window.property<&Window::x>("x");
    window.property<&Window::y>("y");
    window.property<&Window::z>("z");
    window.property<&Window::ox>("ox");
    window.property<&Window::oy>("oy");
    window.getter<&Window::width>("width");
    window.setter<window_set_size<&Window::width, 0>>("width");
    window.getter<&Window::height>("height");
    window.setter<window_set_size<&Window::height, 0>>("height");
    window.getter<&Window::back_indent>("back_indent");
    window.setter<window_set_size<&Window::back_indent, 2>>("back_indent");
    window.getter<&Window::padding>("padding");
    window.setter<window_set_padding>("padding");
    window.property<&Window::padding_bottom>("padding_bottom");
    window.property<&Window::opacity, Opacity>("opacity");
    window.property<&Window::back_opacity, Opacity>("back_opacity");
    window.property<&Window::contents_opacity, Opacity>("contents_opacity");
    window.property<&Window::openness, Clamp<0, 255>>("openness");
    window.shared_property<&Window::tone, "tone">("tone");
}

}  // namespace lvx
