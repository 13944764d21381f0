/*
 * Turns component values into marshalled bytes and back by copying memory. The length of a string
 * alone decides which form it is read as.
 */
#include "bitmap/marshal_forms.h"

#include <bit>
#include <cstring>

namespace lvx {
namespace {

static_assert(std::endian::native == std::endian::little, "the forms are little-endian");
static_assert(sizeof(LongForm) == sizeof(ComponentValues));

template <class Form>
std::optional<Form> read_form(std::span<const char> bytes) {
    // Only a shortage is refused; bytes past the form are ignored.
    if (bytes.size() < sizeof(Form)) return std::nullopt;
    Form form;
    std::memcpy(&form, bytes.data(), sizeof form);
    return form;
}

}  // namespace

LongForm long_form(const ComponentValues& values) { return std::bit_cast<LongForm>(values); }

std::optional<ColorValue> color_from_form(std::span<const char> bytes) {
    // Four bytes are a pixel; 5 to 31 give nothing, and 32 or more are read as doubles.
    if (bytes.size() == sizeof(Color)) return ColorValue(*read_form<Color>(bytes));
    const std::optional<ComponentValues> values = read_form<ComponentValues>(bytes);
    return values ? std::optional(ColorValue(*values)) : std::nullopt;
}

std::optional<ToneValue> tone_from_form(std::span<const char> bytes) {
    if (bytes.size() <= sizeof(Tone)) {
        const std::optional<Tone> record = read_form<Tone>(bytes);
        return record ? std::optional(ToneValue(*record)) : std::nullopt;
    }
    // Between the 16-byte record and the 32-byte form, or beyond it, a default tone results, not
    // nothing.
    if (bytes.size() != sizeof(ComponentValues)) return ToneValue();
    return ToneValue(*read_form<ComponentValues>(bytes));
}

}  // namespace lvx
