/*
 * Turns the given names into a list of strings first, so a String and an Array take the same path,
 * whether they are copied or looked up.
 */
#include "bitmap/font_names.h"

#include "bitmap/gdi_font.h"
#include "host/runtime/argument.h"
#include "host/runtime/text_encoding.h"

namespace lvx {

VALUE copy_names(VALUE names) {
    const std::vector<std::string> list = strings_of(names);
    if (list.empty()) throw RgssError("empty name");
    return list.size() == 1 ? to_script(list[0]) : new_array(list);
}

// An empty Array gives no face here, while `copy_names` refuses it.
std::optional<std::wstring> first_installed_face(VALUE names) {
    if (names == Qnil) return std::nullopt;
    for (const std::string& name : strings_of(names)) {
        std::wstring face = utf8_to_utf16(name);
        if (font_installed(face)) return face;
    }
    return std::nullopt;
}

}  // namespace lvx
