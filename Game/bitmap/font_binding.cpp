/*
 * Gives scripts the Font class and its class-wide defaults. A setting lives in the native `Font`
 * that drawing reads, while names and colours also have script objects, kept in hidden variables
 * so that getters can return them. Both sides have to be set together. New fonts and copies go
 * through `take_settings`, which gives each its own colours, so `default_...` changes affect only
 * fonts made later.
 */
#include "bitmap/font_binding.h"

#include <array>

#include "bitmap/color_binding.h"
#include "bitmap/font_names.h"
#include "host/runtime/binding.h"
#include "host/runtime/text_encoding.h"

namespace lvx {
namespace {

using Size = Clamp<smallest_font_size, largest_font_size>;

// What new fonts start from. The class keeps the script objects of its names and colours in hidden variables.
// Never destroyed, like all that scripts can reach.
Font& defaults = *new Font{.face = {}, .size = 24, .outline = true};

template <Text Variable>
VALUE class_variable() {
    return ruby_api.rb_iv_get(font_class, Variable.chars);
}

// For nil, or when none of the names is installed, the face of the defaults is used.
std::wstring choose_font_face(VALUE names) {
    const std::optional<std::wstring> face = first_installed_face(names);
    return face ? *face : defaults.face;
}

// Makes a font like `model`, with colour objects of its own.
void take_settings(Object<Font> self, const Font& model, VALUE names) {
    // The assignment of `model` below also copies its pointers to the colours. They must be
    // replaced afterwards, or changing a colour of this font would change the model's too.
    const Object<ColorValue> color = new_object<ColorValue>(*model.color);
    const Object<ColorValue> out_color = new_object<ColorValue>(*model.out_color);
    self.keep("color", color.value);
    self.keep("outc", out_color.value);
    self.keep("names", names);
    *self = model;
    // The setter for `default_size` stores its number unclamped, so a default of 200 is brought
    // down to 96 here.
    self->size = std::clamp(model.size, smallest_font_size, largest_font_size);
    self->color = color.share();
    self->out_color = out_color.share();
}

// The names are copied so that editing a font's list leaves the class default alone.
void apply_defaults(Object<Font> self) {
    take_settings(self, defaults, copy_names(class_variable<"def_names">()));
}

void font_set_name(Object<Font> self, VALUE names) {
    ruby_api.rb_check_frozen(self.value);
    // Choosing comes first because it throws for a value of the wrong type, and then neither the
    // face nor the kept names have changed.
    self->face = choose_font_face(names);
    self.keep("names", names);
}

void font_initialize(Object<Font> self, Arguments given) {
    VALUE names, size;
    // Both arguments are optional and a missing one is nil. The count tells `Font.new` from
    // `Font.new(nil)`: the first copies the default names, the second keeps nil as its name and
    // only borrows the default face.
    if (ruby_api.rb_scan_args(given.size(), given.data(), "02", &names, &size) == 0) {
        apply_defaults(self);
    } else {
        take_settings(self, defaults, Qnil);
        font_set_name(self, names);
    }
    if (size != Qnil) self->size = from_script<Size>(size);
}

bool font_exists(std::string_view name) {
    FontEntry* const entry = ruby_api.font_registry_find(ruby_api.font_registry, utf8_to_utf16(name).c_str());
    return ruby_api.font_entry_exists(entry);
}

void set_default_name(VALUE names) {
    // A wrong type throws here, before the class variable is touched.
    defaults.face = choose_font_face(names);
    ruby_api.rb_iv_set(font_class, "def_names", names);
}

// The class variable holds the object that the getter returns, and `defaults` takes the shared
// value that new fonts are copied from.
template <auto Field, Text Variable>
void set_default_color(Object<ColorValue> color) {
    ruby_api.rb_iv_set(font_class, Variable.chars, color.value);
    defaults.*Field = color.share();
}

template <auto Field, Text Variable>
void declare_default_color(const ScriptModule& font, const char* name, Color initial) {
    // The starting colour goes through the same setter that scripts use, so the class variable and
    // `defaults` are both filled.
    font.function_pair<class_variable<Variable>, set_default_color<Field, Variable>>(name);
    set_default_color<Field, Variable>(new_object<ColorValue>(initial));
}

template <auto Field>
auto get_default() {
    return defaults.*Field;
}

// The parameter type follows the field through the getter, so one template serves the size and the
// flags.
template <auto Field>
void set_default(decltype(get_default<Field>()) value) {
    defaults.*Field = value;
}

template <auto Field>
void declare_default(const ScriptModule& font, const char* name) {
    font.function_pair<&get_default<Field>, &set_default<Field>>(name);
}

}  // namespace

Object<Font> new_default_font() {
    const Object<Font> font = new_object<Font>();
    apply_defaults(font);
    return font;
}

void font_initialize_copy(Object<Font> self, VALUE source) {
    if (!check_copy(self.value, source)) return;
    const Object<Font> original = Object<Font>::checked(source);
    take_settings(self, *original, copy_names(original.hidden("names")));
    // Making the new strings and colours can run the garbage collector, so the source has to stay
    // referenced until its settings have been read.
    keep_alive(original);
}

void define_font_class() {
    const ScriptClass<Font> font;
    font.chaining_method<font_initialize>("initialize");
    font.chaining_method<font_initialize_copy>("initialize_copy");
    font.hidden_getter<"names">("name");
    font.setter<font_set_name>("name");
    font.property<&Font::size, Size>("size");
    font.property<&Font::bold>("bold");
    font.property<&Font::italic>("italic");
    font.property<&Font::outline>("outline");
    font.property<&Font::shadow>("shadow");
    font.property<&Font::pixel>("pixel");
    font.copied_property<&Font::color, "color">("color");
    font.shared_property<&Font::out_color, "outc">("out_color");

    font.function<font_exists>("exist?");
    font.function_pair<class_variable<"def_names">, set_default_name>("default_name");
    declare_default<&Font::size>(font, "default_size");
    declare_default<&Font::bold>(font, "default_bold");
    declare_default<&Font::italic>(font, "default_italic");
    declare_default<&Font::outline>(font, "default_outline");
    declare_default<&Font::shadow>(font, "default_shadow");
    declare_default<&Font::pixel>(font, "default_pixel");
    declare_default_color<&Font::color, "def_color">(font, "default_color", Color::rgba(255, 255, 255, 255));
    declare_default_color<&Font::out_color, "def_outc">(font, "default_out_color", Color::rgba(0, 0, 0, 128));
    // Tried in this order. If none is installed, the default face stays empty and the system
    // chooses.
    set_default_name(new_array(std::array{"黑体", "宋体", "Arial"}));
}

}  // namespace lvx
