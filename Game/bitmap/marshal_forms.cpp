#include "bitmap/marshal_forms.h"

#include <array>
#include <cstring>

#include "host/runtime/arithmetic.h"

namespace lvx {
namespace {

using LongForm = std::array<double, 4>;

template <class Form>
std::optional<Form> read_form(std::span<const char> bytes) {
    if (bytes.size() < sizeof(Form)) return std::nullopt;
    Form form;
    std::memcpy(&form, bytes.data(), sizeof form);
    return form;
}

float from_script_units(double value) { return static_cast<float>(value / 255.0); }

}  // namespace

std::optional<Color> color_from_form(std::span<const char> bytes) {
    if (bytes.size() == sizeof(Color)) return read_form<Color>(bytes);
    const std::optional<LongForm> form = read_form<LongForm>(bytes);
    if (!form) return std::nullopt;
    const auto low_bits = [](double value) { return static_cast<std::uint8_t>(truncate(value)); };
    const auto [red, green, blue, alpha] = *form;
    return Color::rgba(low_bits(red), low_bits(green), low_bits(blue), low_bits(alpha));
}

std::optional<Tone> tone_from_form(std::span<const char> bytes) {
    if (bytes.size() <= sizeof(Tone)) {
        const std::optional<Tone> form = read_form<Tone>(bytes);
        return form ? std::optional(form->clamped()) : std::nullopt;
    }
    if (bytes.size() != sizeof(LongForm)) return Tone{};
    const auto [red, green, blue, gray] = *read_form<LongForm>(bytes);
    return Tone{from_script_units(red), from_script_units(green), from_script_units(blue),
                from_script_units(gray)}
        .clamped();
}

}  // namespace lvx
