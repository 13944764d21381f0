#include "bitmap/font_names.h"

#include "bitmap/gdi_font.h"
#include "host/runtime/argument.h"
#include "host/runtime/text_encoding.h"

namespace lvx {
namespace {

// A new Array of new Strings, which no script code can change under the caller.
VALUE name_list(VALUE names) {
    const VALUE list = ruby_api.rb_ary_new();
    const auto add = [list](VALUE name) {
        ruby_api.rb_ary_push(list, to_script(ruby_api.rb_string_value_ptr(&name)));
        keep_alive(name);
    };

    if (has_type(names, T_STRING)) {
        add(names);
    } else if (has_type(names, T_ARRAY)) {
        for (int i = 0; i < rarray_len(names); ++i) add(rarray_ptr(names)[i]);
    } else {
        throw TypeError("wrong argument type");
    }
    return list;
}

}  // namespace

VALUE copy_names(VALUE names) {
    const VALUE list = name_list(names);
    if (rarray_len(list) == 0) throw RgssError("empty name");
    return rarray_len(list) == 1 ? rarray_ptr(list)[0] : list;
}

std::optional<std::wstring> first_installed_face(VALUE names) {
    if (names == Qnil) return std::nullopt;
    const VALUE list = name_list(names);
    for (int i = 0; i < rarray_len(list); ++i) {
        std::wstring face = utf8_to_utf16(from_script<std::string_view>(rarray_ptr(list)[i]));
        if (font_installed(face)) return face;
    }
    return std::nullopt;
}

}  // namespace lvx
