#include "bitmap/color_array_binding.h"

#include "bitmap/color_array.h"
#include "bitmap/color_binding.h"

namespace lvx {

template <>
inline constexpr ScriptType script_type<ColorArray>{ruby_api.color_array_class, "ColorArray"};

namespace {

// The runtime gives native code no way to run when a block is left by an exception, `break` or `throw`.
constexpr char process_color_source[] = R"(
    ::Bitmap.class_eval do
      def process_color
        return enum_for(__method__) unless block_given?
        colors = __open_colors
        begin
          yield colors
        ensure
          __close_colors(colors)
        end
        nil
      end
      private :__open_colors, :__close_colors
    end)";

// Nor can native code announce that it will write into a String, whose bytes may be frozen or shared with its
// copies. Setting a byte takes care of both; setting the encoding drops what was known about the old bytes.
constexpr char save_data_source[] = R"(
    ::ColorArray.class_eval do
      def save_data(string, count)
        raise TypeError, "can't convert #{string.class} into String" unless String === string
        string.setbyte(0, string.getbyte(0)) unless string.empty?
        __save_data(string, count)
        string.force_encoding(string.encoding)
        nil
      end
      private :__save_data
    end)";

// A Color that is one pixel of an array: it reads the pixel afresh each time, and a change goes straight into
// it, fractions cut off.
class PixelView final : public Holder<ColorValue> {
public:
    PixelView(std::shared_ptr<ColorArray> array, int index) : array(std::move(array)), index(index) {}

    ColorValue& get() override { return shown = ColorValue(array->at(index)); }

    // A sprite or a font would hold it beyond the block.
    std::shared_ptr<ColorValue> share() override { return std::make_shared<ColorValue>(get()); }

    void written() override { array->at(index) = shown.record(); }

private:
    std::shared_ptr<ColorArray> array;
    int index;
    ColorValue shown;
};

Object<ColorValue> color_array_get(Object<ColorArray> self, int index) {
    self->at(index);  // throws for a bad index
    return wrap_holder<ColorValue>(color_class,
                                   [=] { return std::make_unique<PixelView>(self.share(), index); });
}

Object<ColorValue> color_array_set(const ColorArray& self, int index, Object<ColorValue> color) {
    self.at(index) = color->record();
    return color;
}

void color_array_save_data(const ColorArray& self, Bytes bytes, int count) { self.save_data(bytes, count); }
void color_array_load_data(const ColorArray& self, Bytes bytes, int count) { self.load_data(bytes, count); }

void refuse_creation(Object<ColorArray>) { throw RgssError("cannot create built-in classes"); }
void refuse_copy(Object<ColorArray>, Arguments) { throw RgssError("cannot copy built-in classes"); }

Object<ColorArray> open_colors(Live<Bitmap> self) {
    const Object<ColorArray> colors = new_object<ColorArray>();
    *colors = ColorArray(self.share());
    return colors;
}

void close_colors(Object<Bitmap>, ColorArray& colors) { colors.close(); }

}  // namespace

void define_d3d_error_and_color_array_classes() {
    ruby_api.d3d_error_class = ruby_api.rb_define_class("D3DError", ruby_api.rgss_error_class);

    const ScriptClass<ColorArray> array;
    array.method<refuse_creation>("initialize");
    array.method<refuse_copy>("initialize_copy");
    array.method<color_array_get>("[]");
    array.method<color_array_set>("[]=");
    array.method<&ColorArray::size>("size");
    array.method<color_array_load_data>("load_data");
    array.method<color_array_save_data>("__save_data");
    ruby_api.rb_eval_string(save_data_source);
}

void define_process_color(const ScriptClass<Bitmap>& bitmap) {
    bitmap.method<open_colors>("__open_colors");
    bitmap.method<close_colors>("__close_colors");
    ruby_api.rb_eval_string(process_color_source);
}

}  // namespace lvx
