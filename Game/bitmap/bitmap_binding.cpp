/*
 * Connects the script class Bitmap to the C++ one, and to the filters, the text drawing and the
 * PNG writer. `define_bitmap_class` ties each function to its script name, and the functions
 * mostly turn a script rectangle into an Area, fill in defaults for optional arguments and pass
 * the work on. A bitmap's font is held both as a script object and as a shared C++ Font, and
 * `attach_font` sets the two together so that they agree.
 */
#include "bitmap/bitmap_binding.h"

#include "bitmap/color_array_binding.h"
#include "bitmap/color_binding.h"
#include "bitmap/device.h"
#include "bitmap/filters.h"
#include "bitmap/font_binding.h"
#include "bitmap/text.h"
#include "host/runtime/binding.h"
#include "host/runtime/rect.h"

namespace lvx {
namespace {

using std::optional;

// A method whose first parameter is a rectangle, which scripts give as a Rect or as four integers.
template <auto Function>
struct RectOrNumbers;

// Matching the signature splits off what follows the rectangle as `Rest`: a Color for
// `bitmap_fill_rect`, an AsText and an optional int for `bitmap_draw_text`.
template <class... Rest, void (*Function)(Bitmap&, RectData, Rest...)>
struct RectOrNumbers<Function> {
    static void call(Live<Bitmap> self, Arguments given) {
        // The first argument decides: `fill_rect(rect, color)` goes straight on, `fill_rect(0, 0,
        // 32, 32, color)` by way of `with_numbers`. An empty list must not be indexed, and takes
        // the second way too.
        if (!given.empty() && is_kind_of(given[0], ruby_api.rect_class)) {
            return call_form<Function>(self, given);
        }
        call_form<with_numbers>(self, given);
    }

    static void with_numbers(Bitmap& self, int x, int y, int width, int height, Rest... rest) {
        Function(self, {x, y, width, height}, rest...);
    }
};

void attach_font(Object<Bitmap> self, NilOr<Font> font) {
    // The script object is what the `font` getter returns; the shared Font is what C++ code
    // reaches through the bitmap.
    self.keep("font", font.value);
    self->font = font.share();
}

void attach_default_font(Object<Bitmap> self) { attach_font(self, {new_default_font().value}); }

void bitmap_initialize(Object<Bitmap> self, Arguments given) {
    VALUE first, second;
    // "11" means one required and one optional argument, and the result is how many were given:
    // one is a file name, two are a width and a height.
    if (ruby_api.rb_scan_args(given.size(), given.data(), "11", &first, &second) == 1) {
        self->load(from_script<std::string_view>(first));
    } else {
        const int width = from_script<int>(first);
        const int height = from_script<int>(second);
        self->create_texture(width, height);
    }
    // This comes last, so a picture that cannot be made throws before a font is created for it.
    attach_default_font(self);
}

// The copy shares the original's font.
void bitmap_initialize_copy(Object<Bitmap> self, VALUE source) {
    if (!check_copy(self.value, source)) return;
    const auto original = from_script<Live<Bitmap>>(source);
    // The new texture needs the original's size before the copy, because `lock_all` covers only
    // the picture that is there.
    self->create_texture(original->width, original->height);
    copy_pixels(original->read(), self->lock_all());
    attach_font(self, {original.hidden("font")});
}

Object<RectData> bitmap_rect(const Bitmap& self) { return new_rect({0, 0, self.width, self.height}); }

Object<Font> bitmap_set_font(Live<Bitmap> self, Object<Font> model) {
    // The bitmap gets a Font of its own, filled from the model, and not the model itself.
    const Object<Font> font = new_default_font();
    font_initialize_copy(font, model.value);
    attach_font(self, {font.value});
    return font;
}

void bitmap_stretch_blt(Bitmap& self, RectData to, Bitmap& source, RectData from, optional<int> opacity) {
    self.blend(Area::of(to), source, Area::of(from), opacity.value_or(255));
}

void bitmap_blt(Bitmap& self, int x, int y, Bitmap& source, RectData from, optional<int> opacity) {
    // Giving both rectangles the same size makes this an unscaled blend: a 32 by 32 source at (10,
    // 20) goes to {10, 20, 32, 32}.
    bitmap_stretch_blt(self, {x, y, from.width, from.height}, source, from, opacity);
}

void bitmap_fill_rect(Bitmap& self, RectData rect, Color color) { self.fill(Area::of(rect), color); }

void bitmap_clear_rect(Bitmap& self, RectData rect) { self.fill(Area::of(rect), {}); }

// The right and the bottom edge shorten the gradient, whereas the left and the top edge only hide it.
void bitmap_gradient_fill_rect(Bitmap& self, RectData rect, Color first, Color second,
                               optional<bool> vertical) {
    // On a bitmap 100 wide, a rectangle at x = -50 with width 200 runs from -50 to 150 and is cut
    // to -50..100. The gradient then spans 150 pixels, of which the first 50 are out of sight.
    Area area = Area::of(rect);
    area.right = std::min<std::int64_t>(area.right, self.width);
    area.bottom = std::min<std::int64_t>(area.bottom, self.height);
    self.gradient_fill(area, first, second, vertical.value_or(false));
}

Object<ColorValue> bitmap_get_pixel(Bitmap& self, int x, int y) {
    // The script gets a new object holding the colour, so changing it does not change the bitmap.
    return new_object<ColorValue>(self.get_pixel(x, y));
}

// The filters here take the whole picture for writing, so all of it is uploaded afterwards.
void bitmap_hue_change(Bitmap& self, int degrees) { hue_change(self.lock_all(), degrees); }
void bitmap_blur(Bitmap& self) { blur(self.lock_all()); }
void bitmap_radial_blur(Bitmap& self, int degrees, int division) {
    radial_blur(self.lock_all(), degrees, division);
}
void bitmap_change_tone(Object<Bitmap>, Arguments) {}

void bitmap_draw_text(Bitmap& self, RectData box, AsText text, optional<int> alignment) {
    // Both text methods end in `draw_text_run`; leaving out the gradient is what sets this one
    // apart. Alignment is 0 unless given.
    draw_text_run(self, Area::of(box), text, alignment.value_or(0), std::nullopt);
}

void bitmap_draw_text_gradient(Bitmap& self, RectData box, AsText text, Color top, Color bottom,
                               optional<int> alignment) {
    draw_text_run(self, Area::of(box), text, alignment.value_or(0), Gradient{top, bottom});
}

Object<RectData> bitmap_text_size(const Bitmap& self, AsText text) {
    const TextSize size = measure_text(self, text);
    return new_rect({0, 0, size.width, size.height});
}

VALUE bitmap_save_png(Live<Bitmap> self, VALUE path) {
    const std::string_view name = from_script<std::string_view>(path);
    // `texture` ends any open lock first, so what has just been drawn is in the file. Success
    // returns the path itself, failure nil.
    return save_texture_as_png(self.live().texture(), name) ? path : Qnil;
}

}  // namespace

Object<Bitmap> new_bitmap() {
    const Object<Bitmap> bitmap = new_object<Bitmap>();
    attach_default_font(bitmap);
    return bitmap;
}

void define_bitmap_class() {
    const ScriptClass<Bitmap> bitmap;
    bitmap.chaining_method<bitmap_initialize>("initialize");
    bitmap.chaining_method<bitmap_initialize_copy>("initialize_copy");
    bitmap.disposable();
    bitmap.getter<&Bitmap::width>("width");
    bitmap.getter<&Bitmap::height>("height");
    bitmap.method<bitmap_rect>("rect");
    // Reads the value that `attach_font` keeps under this same name.
    bitmap.hidden_getter<"font">("font");
    bitmap.setter<bitmap_set_font>("font");

    bitmap.method<bitmap_blt>("blt");
    bitmap.method<bitmap_stretch_blt>("stretch_blt");
    // Wrapped in `RectOrNumbers`, these accept both forms of a rectangle.
    bitmap.method<RectOrNumbers<bitmap_fill_rect>::call>("fill_rect");
    bitmap.method<RectOrNumbers<bitmap_gradient_fill_rect>::call>("gradient_fill_rect");
    bitmap.method<RectOrNumbers<bitmap_clear_rect>::call>("clear_rect");
    bitmap.method<&Bitmap::clear>("clear");
    bitmap.method<bitmap_get_pixel>("get_pixel");
    bitmap.method<&Bitmap::set_pixel>("set_pixel");
    bitmap.method<bitmap_hue_change>("hue_change");
    bitmap.method<bitmap_blur>("blur");
    bitmap.method<bitmap_radial_blur>("radial_blur");
    bitmap.method<bitmap_change_tone>("change_tone");
    define_process_color(bitmap);

    bitmap.method<RectOrNumbers<bitmap_draw_text>::call>("draw_text");
    bitmap.method<RectOrNumbers<bitmap_draw_text_gradient>::call>("draw_text_gradient");
    bitmap.method<bitmap_text_size>("text_size");
    bitmap.method<bitmap_save_png>("save_png");
}

}  // namespace lvx
