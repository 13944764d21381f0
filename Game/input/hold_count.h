// What the number of updates for which a key or a pad button has been down means to a script.
#pragma once

namespace lvx {

using CountTest = bool (*)(int count);

constexpr bool is_press(int count) { return count > 0; }
constexpr bool is_trigger(int count) { return count == 1; }
constexpr bool is_repeat(int count) { return count == 1 || (count >= 24 && count % 6 == 0); }

}  // namespace lvx
