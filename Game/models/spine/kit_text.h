// Text to and from the kit's own string class.
#pragma once

#include <spine/spine.h>

#include <string>
#include <string_view>

namespace lvx {

inline spine::String to_kit(std::string_view text) { return spine::String(std::string(text).c_str()); }

// An empty string of the kit may have no buffer.
inline std::string_view from_kit(const spine::String& text) { return text.buffer() ? text.buffer() : ""; }

}  // namespace lvx
