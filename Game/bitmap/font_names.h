// The names that scripts give for a font: a String, or an Array of them in order of preference.
// Both functions may run script code, and throw the type error for any other value.
#pragma once

#include <optional>
#include <string>

#include "host/runtime/value.h"

namespace lvx {

// A copy made of new Strings; a lone name comes back as a String. Throws for an empty Array.
VALUE copy_names(VALUE names);

// The first of the names that is installed. Takes nil too, for which there is none.
std::optional<std::wstring> first_installed_face(VALUE names);

}  // namespace lvx
