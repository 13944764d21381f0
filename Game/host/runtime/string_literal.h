#pragma once

#include <string>
#include <string_view>

namespace lvx {

// Script source for a double-quoted String that holds exactly `text`, whatever is in it.
std::string string_literal(std::string_view text);

}  // namespace lvx
