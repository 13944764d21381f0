#include "bitmap/blend_row.h"

#include <emmintrin.h>

#include <array>

#include "bitmap/blend.h"

namespace lvx {
namespace {

// Four pixels, worked on as eight 16-bit lanes: first their blues and reds, then their greens and alphas.
// A weight is held in both lanes of its pixel. No weighted sum exceeds 255 * 255, so none overflows.
using Quad = __m128i;

constexpr auto reciprocals = [] {
    std::array<std::uint32_t, 256> table{};
    for (unsigned divisor = 1; divisor < table.size(); ++divisor) table[divisor] = 0xFFFF / divisor * 0x10001;
    return table;
}();

Quad lanes(std::uint16_t value) { return _mm_set1_epi16(static_cast<short>(value)); }
Quad low_bytes(Quad quad) { return _mm_and_si128(quad, lanes(0xFF)); }
Quad high_bytes(Quad quad) { return _mm_srli_epi16(quad, 8); }
Quad alphas(Quad quad) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(high_bytes(quad), 0xF5), 0xF5); }

bool all_opaque(Quad quad) {
    return (_mm_movemask_epi8(_mm_cmpeq_epi8(quad, lanes(0xFFFF))) & 0x8888) == 0x8888;
}

Quad divide_by_255(Quad value) { return _mm_srli_epi16(_mm_mulhi_epu16(value, lanes(0x8081)), 7); }

// The colour channels of `over` and `under` weighted and divided; the alpha bytes are left meaningless.
template <class Divide>
Quad mix(Quad over, Quad over_weight, Quad under, Quad under_weight, Divide divide) {
    const auto channels = [&](auto bytes) {
        return divide(_mm_add_epi16(_mm_mullo_epi16(bytes(over), over_weight),
                                    _mm_mullo_epi16(bytes(under), under_weight)));
    };
    return _mm_or_si128(channels(low_bytes), _mm_slli_epi16(channels(high_bytes), 8));
}

Quad blend_onto_opaque(Quad under, Quad over, Quad alpha) {
    const Quad colors = mix(over, alpha, under, _mm_xor_si128(alpha, lanes(255)), divide_by_255);
    return _mm_or_si128(colors, _mm_set1_epi32(~0xFFFFFF));
}

Quad blend_onto_any(Quad under, Quad over, Quad alpha) {
    const Quad behind = divide_by_255(_mm_mullo_epi16(_mm_xor_si128(alpha, lanes(255)), alphas(under)));
    const Quad total = _mm_add_epi16(alpha, behind);

    // Where both are transparent, a weight of 1 keeps the colour that is there.
    const Quad nothing = _mm_cmpeq_epi16(total, _mm_setzero_si128());
    const Quad divisor = _mm_sub_epi16(total, nothing);

    // The product with the reciprocal is the quotient or one less; the remainder tells which.
    const auto reciprocal_of = [&]<int lane>() { return reciprocals[_mm_extract_epi16(divisor, lane)]; };
    const Quad reciprocal = _mm_setr_epi32(reciprocal_of.operator()<0>(), reciprocal_of.operator()<2>(),
                                           reciprocal_of.operator()<4>(), reciprocal_of.operator()<6>());
    const auto divide = [=](Quad sum) {
        const Quad guess = _mm_mulhi_epu16(sum, reciprocal);
        const Quad remainder = _mm_sub_epi16(sum, _mm_mullo_epi16(guess, divisor));
        return _mm_add_epi16(_mm_add_epi16(guess, lanes(1)), _mm_cmpgt_epi16(divisor, remainder));
    };
    const Quad colors = mix(over, alpha, under, _mm_sub_epi16(behind, nothing), divide);
    return _mm_or_si128(_mm_and_si128(colors, _mm_set1_epi32(0xFFFFFF)), _mm_slli_epi32(total, 24));
}

// Where each pixel below is transparent or already of the colour laid over it, that colour stays as it is and
// only the alpha needs working out. Text lays its outline so, copy after copy.
bool keeps_colours(Quad under, Quad over, Quad alpha) {
    const Quad rgb = _mm_set1_epi32(0xFFFFFF);
    const Quad same = _mm_cmpeq_epi32(_mm_and_si128(under, rgb), _mm_and_si128(over, rgb));
    const Quad clear = _mm_cmpeq_epi32(_mm_andnot_si128(rgb, under), _mm_setzero_si128());
    const Quad unseen = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(same, clear), unseen)) == 0xFFFF;
}

Quad blend_keeping_colours(Quad under, Quad over, Quad alpha) {
    const Quad behind = divide_by_255(_mm_mullo_epi16(_mm_xor_si128(alpha, lanes(255)), alphas(under)));
    const Quad blended = _mm_or_si128(_mm_and_si128(over, _mm_set1_epi32(0xFFFFFF)),
                                      _mm_slli_epi32(_mm_add_epi16(alpha, behind), 24));
    const Quad unseen = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());  // left as it is, colour and all
    return _mm_or_si128(_mm_and_si128(unseen, under), _mm_andnot_si128(unseen, blended));
}

void blend_four(Color* target, const Color* source, unsigned opacity) {
    Quad* const place = reinterpret_cast<Quad*>(target);
    const Quad under = _mm_loadu_si128(place);
    const Quad over = _mm_loadu_si128(reinterpret_cast<const Quad*>(source));
    const Quad alpha =
        opacity == 255 ? alphas(over) : divide_by_255(_mm_mullo_epi16(alphas(over), lanes(opacity)));
    _mm_storeu_si128(place, all_opaque(under)                   ? blend_onto_opaque(under, over, alpha)
                            : keeps_colours(under, over, alpha) ? blend_keeping_colours(under, over, alpha)
                                                                : blend_onto_any(under, over, alpha));
}

Quad load(const Color* pixels) { return _mm_loadu_si128(reinterpret_cast<const Quad*>(pixels)); }

Quad transparent_lanes(Quad quad) { return _mm_cmpeq_epi32(_mm_srli_epi32(quad, 24), _mm_setzero_si128()); }

// Whether `over_clear` stands in for the layers on these four pixels, and when it does, lays it.
bool lay_over_clear(Color* target, const Color* over_clear) {
    const Quad under = load(target), over = load(over_clear);
    const Quad untouched = transparent_lanes(over);
    if (_mm_movemask_epi8(_mm_or_si128(untouched, transparent_lanes(under))) != 0xFFFF) return false;
    if (_mm_movemask_epi8(untouched) != 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<Quad*>(target),
                         _mm_or_si128(_mm_and_si128(untouched, under), _mm_andnot_si128(untouched, over)));
    }
    return true;
}

bool lay_pixel_over_clear(Color& target, Color over_clear) {
    if (over_clear.alpha == 0) return true;
    if (target.alpha != 0) return false;
    target = over_clear;
    return true;
}

}  // namespace

// Most pixels of a game's pictures are opaque or transparent, and four such together need no arithmetic.
// Judging four at a time costs less than finding where each run ends, in the short runs of glyphs and soft
// edges.
[[gnu::flatten]] void blend_row(Color* target, const Color* source, int count, unsigned opacity) {
    int i = 0;
    for (; count - i >= 4; i += 4) {
        const Quad over = _mm_loadu_si128(reinterpret_cast<const Quad*>(source + i));
        const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) & 0x8888;
        if (transparent == 0x8888) continue;
        if (opacity == 255 && all_opaque(over)) {
            _mm_storeu_si128(reinterpret_cast<Quad*>(target + i), over);
        } else {
            blend_four(target + i, source + i, opacity);
        }
    }
    for (; i < count; ++i) blend_pixel(target[i], source[i], source[i].alpha * opacity / 255);
}

int blend_over_clear(Color* target, const Color* over_clear, int count) {
    int i = 0;
    for (; count - i >= 4; i += 4) {
        if (!lay_over_clear(target + i, over_clear + i)) return i;
    }
    for (; i < count; ++i) {
        if (!lay_pixel_over_clear(target[i], over_clear[i])) return i;
    }
    return count;
}

}  // namespace lvx
