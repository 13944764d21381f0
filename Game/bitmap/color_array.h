#pragma once

#include "bitmap/bitmap.h"

namespace lvx {

// A bitmap's pixels in reading order, from `process_color` until its block ends.
//
// It keeps no pointer to them and asks the bitmap at each access, because the block may draw a frame, dispose
// the bitmap or give it another size. Whatever it cannot reach any more throws.
class ColorArray {
public:
    ColorArray() = default;
    explicit ColorArray(std::shared_ptr<Bitmap> bitmap) : bitmap(std::move(bitmap)) {}

    void close() { bitmap.reset(); }

    int size() const;
    Color& at(int index) const;

    // Copy the first `count` pixels to and from `bytes`, four bytes to each.
    void save_data(std::span<char> bytes, int count) const;
    void load_data(std::span<const char> bytes, int count) const;

private:
    Pixels pixels() const;

    template <class Copy>
    void for_each_run(std::size_t byte_count, int count, Copy copy) const;

    std::shared_ptr<Bitmap> bitmap;
};

}  // namespace lvx
