#pragma once

#include <doctest/doctest.h>

#include <random>
#include <vector>

#include "bitmap/pixels.h"

namespace lvx {

inline doctest::String toString(Color color) {
    using doctest::toString;
    return "(" + toString(int{color.red}) + "," + toString(int{color.green}) + "," +
           toString(int{color.blue}) + "," + toString(int{color.alpha}) + ")";
}

// Pixels with a pitch wider than their rows. Comparing two pictures compares the padding too.
struct Picture {
    Picture(int width, int height, Color color = {})
        : width(width), height(height), store(pitch() * height, color) {}

    // Random colours, in runs that are transparent, opaque or of mixed alpha.
    static Picture noise(int width, int height, unsigned seed) {
        Picture picture(width, height);
        std::mt19937 random(seed);
        unsigned run = 0;
        for (Color& pixel : picture.store) {
            if (random() % 8 == 0) run = random() % 3;
            pixel = Color::from_argb(random());
            if (run < 2) pixel.alpha = run * 255;
        }
        return picture;
    }

    int pitch() const { return width + 3; }
    operator Pixels() { return {store.data(), pitch(), width, height}; }
    Color& at(int x, int y) { return store[y * pitch() + x]; }

    // One channel of the whole picture, in reading order.
    std::vector<int> channel(std::uint8_t Color::*which) {
        std::vector<int> values;
        for (int i = 0; i < width * height; ++i) values.push_back(at(i % width, i / width).*which);
        return values;
    }

    bool operator==(const Picture&) const = default;

    int width;
    int height;
    std::vector<Color> store;
};

}  // namespace lvx
