#pragma once

namespace lvx {

// The numbers of a script Rect, as they lie in the runtime's own record.
struct RectData {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const RectData&) const = default;
};

}  // namespace lvx
