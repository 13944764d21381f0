// The Color and Tone that scripts hold: four numbers as the script gave them, each kept to its range with its
// fraction, and beside them the record that drawing reads, made from them at every change.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "bitmap/color.h"
#include "bitmap/tone.h"

namespace lvx {

// A number as a script gave it. An Integer answers as one, so that scripts which shift or index with it keep
// working. Anything else answers as a Float, as in the runtime's own classes, so that the stock scripts'
// steps of (value × (d − 1) + target) / d, with a target from the game's data, are not divided as whole
// numbers.
struct ScriptNumber {
    double value = 0;
    bool integer = true;

    // As a script compares them: 255 equals 255.0.
    constexpr bool operator==(const ScriptNumber& other) const { return value == other.value; }
};

// Script units, as the long marshalled form holds them.
using ComponentValues = std::array<double, 4>;

template <class Units>
class Components {
public:
    using Record = typename Units::Record;

    constexpr Components() = default;

    // From the long form: Floats.
    explicit constexpr Components(const ComponentValues& given) {
        for (std::size_t i = 0; i < given.size(); ++i) set(i, {given[i], false});
    }

    // From a record of whole numbers, a pixel or a tone of an older save: Integers.
    explicit constexpr Components(const Record& record) {
        const ComponentValues given = Units::values_of(record);
        for (std::size_t i = 0; i < given.size(); ++i) set(i, {given[i], true});
    }

    constexpr const ScriptNumber& operator[](std::size_t index) const { return numbers[index]; }
    constexpr const Record& record() const { return made; }

    constexpr ComponentValues script_values() const {
        return {numbers[0].value, numbers[1].value, numbers[2].value, numbers[3].value};
    }

    // NaN becomes 0.
    constexpr void set(std::size_t index, ScriptNumber number) {
        const double least = Units::least(index);
        number.value = number.value == number.value ? std::clamp(number.value, least, 255.0) : 0;
        numbers[index] = number;
        made = Units::record_of(script_values());
    }

    constexpr bool operator==(const Components& other) const { return numbers == other.numbers; }

private:
    std::array<ScriptNumber, 4> numbers{};
    Record made{};
};

// Red, green, blue and alpha, from 0 to 255. The pixel takes their whole parts.
struct ColorUnits {
    using Record = Color;
    enum Index : std::size_t { red, green, blue, alpha };

    static constexpr double least(std::size_t) { return 0; }

    static constexpr Color record_of(const ComponentValues& values) {
        const auto byte = [](double value) { return static_cast<std::uint8_t>(value); };
        return Color::rgba(byte(values[0]), byte(values[1]), byte(values[2]), byte(values[3]));
    }

    static constexpr ComponentValues values_of(const Color& pixel) {
        const auto value = [](std::uint8_t byte) { return static_cast<double>(byte); };
        return {value(pixel.red), value(pixel.green), value(pixel.blue), value(pixel.alpha)};
    }
};

// Red, green and blue from -255 to 255, gray from 0 to 255. The record takes each divided by 255.
struct ToneUnits {
    using Record = Tone;
    enum Index : std::size_t { red, green, blue, gray };

    static constexpr double least(std::size_t index) { return index == gray ? 0 : -255; }

    static constexpr Tone record_of(const ComponentValues& values) {
        const auto shift = [](double value) { return static_cast<float>(value / 255.0); };
        return {shift(values[0]), shift(values[1]), shift(values[2]), shift(values[3])};
    }

    // The whole numbers that the record was made of.
    static constexpr ComponentValues values_of(const Tone& record) {
        const Tone tone = record.clamped();
        const auto whole = [](float shift) { return static_cast<double>(static_cast<int>(shift * 255.0)); };
        return {whole(tone.red), whole(tone.green), whole(tone.blue), whole(tone.gray)};
    }
};

using ColorValue = Components<ColorUnits>;
using ToneValue = Components<ToneUnits>;

}  // namespace lvx
