/*
 * Presents a bitmap's pixels as one sequence of colours, row after row, for access by index or as
 * raw bytes. Each access goes through `pixels`, which checks that the bitmap can still be used and
 * locks the whole picture.
 */
#include "bitmap/color_array.h"

#include <cstring>

#include "host/runtime/script_error.h"

namespace lvx {

Pixels ColorArray::pixels() const {
    if (!bitmap) throw RgssError("color array used outside its block");
    if (bitmap->disposed) throw RgssError("disposed bitmap");
    return bitmap->lock_all();
}

int ColorArray::size() const {
    const Pixels all = pixels();
    return all.width * all.height;
}

Color& ColorArray::at(int index) const {
    const Pixels all = pixels();
    if (index < 0 || index >= all.width * all.height) throw RgssError("index out of range");
    // In a picture 10 wide, index 25 is row 2, column 5. A width of 0 has already thrown above,
    // before this division.
    return all.row(index / all.width)[index % all.width];
}

// Calls `copy` with each row, its offset among the bytes, and how many of them it takes.
template <class Copy>
void ColorArray::for_each_run(std::size_t byte_count, int count, Copy copy) const {
    if (count > size() || count < 0 || count * sizeof(Color) > byte_count) {
        throw RgssError("count out of range");
    }
    const Pixels all = pixels();
    for (int y = 0, done = 0; done < count; ++y, done += all.width) {
        // The last run may be part of a row: 25 colours at width 10 are copied as 10, 10 and 5,
        // from byte offsets 0, 40 and 80.
        copy(all.row(y), done * sizeof(Color), std::min(all.width, count - done) * sizeof(Color));
    }
}

void ColorArray::save_data(std::span<char> bytes, int count) const {
    for_each_run(bytes.size(), count, [bytes](const void* row, std::size_t offset, std::size_t size) {
        std::memcpy(&bytes[offset], row, size);
    });
}

void ColorArray::load_data(std::span<const char> bytes, int count) const {
    for_each_run(bytes.size(), count, [bytes](void* row, std::size_t offset, std::size_t size) {
        std::memcpy(row, &bytes[offset], size);
    });
}

}  // namespace lvx
