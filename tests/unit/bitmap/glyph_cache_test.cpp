/*
 * Runs GlyphCache over an invented glyph source that counts each rendering. Two tests draw the
 * same text through a long-lived cache and through a new one, and any glyph wrongly reused shows
 * as a difference in pixels. The last test watches the counters and the byte and face totals to
 * see what is kept and what is dropped. The sources belong to the cache, so the counters live
 * outside them and must outlive it.
 */
#include <functional>

#include "bitmap/glyph_run.h"
#include "picture.h"

using namespace lvx;

namespace {

struct Renders {
    int shapes = 0;
    int widths = 0;
};

// Glyphs made up from everything that tells them apart, so that a glyph kept under too loose a key shows.
class MadeUp final : public GlyphSource {
public:
    MadeUp(const FaceKey& key, Renders& renders) : key(key), renders(&renders) {}

    LineMetrics line() const override { return {key.size + 3, key.size - 2}; }

    GlyphWidths widths(wchar_t unit) const override {
        ++renders->widths;
        // A width is asked for without squeeze or mono, so fixed values stand in for them in the
        // hash.
        const unsigned seed = hash(unit, 0, false);
        // The remainders are unsigned. Subtracting a float makes the first and third signed, and
        // the last needs its cast to int before the minus, or it would wrap around.
        return {seed % 5 - 2.5f, key.size / 2 + seed % 4 + 0.25f, seed % 3 - 1.0f, unit != L' ',
                -int(seed % 3)};
    }

    GlyphShape shape(wchar_t unit, std::int32_t squeeze, bool mono) const override {
        ++renders->shapes;
        const unsigned seed = hash(unit, squeeze, mono);
        GlyphShape shape{{}, -int(seed % 3), int(seed % 4)};
        // A space has no pixels but still keeps its offsets.
        if (unit == L' ') return shape;
        // The squeeze is a fraction of 65536. With size 14 and a remainder of 2, half squeeze
        // gives 1 + (9 * 32768 >> 16) = 5 columns. The product is taken in 64 bits, and the added
        // 1 keeps a tightly squeezed glyph from losing its last column.
        shape.mask = {1 + int(std::int64_t{key.size / 2 + int(seed % 3)} * squeeze >> 16),
                      key.size - int(seed % 4),
                      mono,
                      {}};
        // The pitch follows from the width and mono just stored, so the bytes can only be sized
        // after them.
        shape.mask.bytes.resize(shape.mask.pitch() * shape.mask.height);
        std::uint32_t bits = seed;
        for (std::uint8_t& byte : shape.mask.bytes) {
            bits = bits * 1103515245 + 12345;
            // The low bits of such a generator repeat after a few steps, so the bytes are taken
            // from higher ones.
            byte = mono ? bits >> 24 : bits >> 16 & 0x7F;  // gray levels above 64 count as 64
        }
        return shape;
    }

private:
    // Folds in each field of the key and each argument. A field added to FaceKey has to be mixed
    // in here too, or glyphs confused over it would look alike and the tests would miss it.
    unsigned hash(wchar_t unit, std::int32_t squeeze, bool mono) const {
        std::uint32_t value = 2166136261;
        const auto mix = [&](std::uint32_t part) { value = (value ^ part) * 16777619; };
        for (const wchar_t letter : key.face) mix(letter);
        for (const std::uint32_t part :
             {std::uint32_t(key.size), std::uint32_t(key.bold), std::uint32_t(key.italic),
              std::uint32_t(unit), std::uint32_t(squeeze), std::uint32_t(mono)}) {
            mix(part);
        }
        // The low bits of each product depend only on the low bits of the parts. Dropping them
        // lets the higher bits tell in the small remainders that callers take.
        return value >> 8;
    }

    FaceKey key;
    Renders* renders;
};

// A face named "none" cannot be made, as when GDI has no handles left.
GlyphCache::SourceMaker made_up(Renders& renders) {
    // The counters are captured by reference and handed on as a pointer to each source made.
    return [&renders](const FaceKey& key) -> std::unique_ptr<GlyphSource> {
        if (key.face == L"none") return nullptr;
        return std::make_unique<MadeUp>(key, renders);
    };
}

Font font_with(const std::function<void(Font&)>& style) {
    Font font;
    font.face = L"Serif";
    font.size = 14;
    *font.color = ColorValue(Color::rgba(250, 200, 20, 255));
    *font.out_color = ColorValue(Color::rgba(20, 30, 200, 128));
    // The style runs last, so it can override any of the defaults above.
    style(font);
    return font;
}

}  // namespace

TEST_CASE("text drawn from the cache is text drawn afresh, whatever changed between the calls") {
    const auto plain = [](Font&) {};
    const Gradient red_to_blue{Color::rgba(255, 0, 0, 255), Color::rgba(0, 0, 255, 90)};
    // Neighbouring calls mostly differ from the plain one in a single respect, such as weight,
    // size, face or box, so a key that ignored it would return the earlier glyph.
    const struct {
        std::function<void(Font&)> style;
        RectData box;
        std::wstring text;
        int alignment;
        std::optional<Gradient> gradient;
    } calls[] = {
        {plain, {2, 2, 90, 20}, L"Sg", 0, {}},
        {plain, {2, 2, 12, 20}, L"Sg", 0, {}},  // squeezed
        {[](Font& font) { font.bold = true; }, {2, 2, 90, 20}, L"Sg", 1, {}},
        {[](Font& font) { font.italic = true; }, {2, 2, 90, 20}, L"Sg", 2, {}},
        {[](Font& font) { font.size = 20; }, {2, 2, 90, 20}, L"Sg", 3, {}},
        {[](Font& font) { font.face = L"Sans"; }, {2, 2, 90, 20}, L"Sg", -1, {}},
        {[](Font& font) { font.pixel = font.outline = true; }, {2, 2, 90, 20}, L"Sg", 0, {}},
        {[](Font& font) { font.outline = true; }, {-6, -5, 40, 10}, L"gS g", 0, {}},
        {[](Font& font) { font.shadow = font.outline = true, font.color->set(ColorUnits::alpha, {128}); },
         {50, 18, 60, 20},
         L"Sg",
         2,
         {}},
        {[](Font& font) { font.shadow = true; }, {2, 6, 90, 20}, L"gSSg", 1, red_to_blue},
        {[](Font& font) { font.pixel = true; }, {2, 6, 90, 20}, L"Sg", 0, red_to_blue},
        {plain, {2, 2, 90, 20}, L"Sg", 0, {}},
    };

    Renders kept_renders, fresh_renders;
    // Both bounds are wide enough to keep everything the calls need; the final check for no
    // renderings relies on that.
    GlyphCache kept(made_up(kept_renders), 1 << 20, 16);
    Picture cached = Picture::noise(100, 30, 7), fresh = cached;
    const auto draw = [&](GlyphCache& cache, Picture& picture, const auto& call) {
        const Font font = font_with(call.style);
        const TextSize size = measure_glyphs(cache, font, call.text);
        // Measuring comes before drawing, so the drawing may meet widths already cached. The
        // measured size and the changed area are compared along with the pixels.
        const Area changed =
            draw_glyphs(picture, cache, font, Area::of(call.box), call.text, call.alignment, call.gradient);
        return std::tuple(size.width, size.height, changed);
    };
    for (int round = 0; round < 2; ++round) {
        // Cleared at the start of each round, so the check after the loop sees the second round
        // alone, in which the kept cache must render nothing.
        kept_renders = {};
        for (const auto& call : calls) {
            // Kept to prove that the call changed something; two caches that both drew nothing
            // would agree as well.
            const Picture before = fresh;
            GlyphCache afresh(made_up(fresh_renders), 1 << 20, 16);
            CHECK(draw(kept, cached, call) == draw(afresh, fresh, call));
            CHECK(cached == fresh);
            INFO(round, " ", &call - calls);
            CHECK(fresh != before);
        }
    }
    CHECK(kept_renders.shapes + kept_renders.widths == 0);
}

TEST_CASE("glyphs are laid again for every colour and effect that tells them apart") {
    // The text, face and size stay the same throughout, so only colours and effects can tell the
    // laid glyphs apart. In the second round the cache has met every style and must pick the right
    // one among them.
    const std::function<void(Font&)> styles[] = {
        [](Font&) {},
        [](Font& font) { font.color->set(ColorUnits::green, {90}); },
        [](Font& font) { font.color->set(ColorUnits::alpha, {100}); },
        [](Font& font) { font.outline = true; },
        [](Font& font) { font.outline = true, font.out_color->set(ColorUnits::red, {250}); },
        [](Font& font) { font.outline = true, font.out_color->set(ColorUnits::alpha, {255}); },
        [](Font& font) { font.outline = font.shadow = true; },
        [](Font& font) { font.outline = font.shadow = true, font.color->set(ColorUnits::alpha, {100}); },
        [](Font& font) { font.shadow = true; },
        [](Font& font) { font.pixel = font.outline = true; },
    };
    Renders renders;
    GlyphCache kept(made_up(renders), 1 << 20, 16);
    for (int round = 0; round < 2; ++round) {
        for (const auto& style : styles) {
            const Font font = font_with(style);
            GlyphCache afresh(made_up(renders), 1 << 20, 16);
            // Each style starts from the same noise, so a difference cannot be carried over from
            // an earlier one.
            Picture cached = Picture::noise(40, 20, 9), fresh = cached;
            draw_glyphs(cached, kept, font, {0, 0, 40, 20}, L"Sg", 0, {});
            draw_glyphs(fresh, afresh, font, {0, 0, 40, 20}, L"Sg", 0, {});
            INFO(round, " ", &style - styles);
            CHECK(cached == fresh);
        }
    }
}

TEST_CASE("the cache keeps to its bounds, and forgets what was used longest ago") {
    Renders renders;
    const std::size_t limit = 3000;
    GlyphCache cache(made_up(renders), limit, 2);
    const Font serif = font_with([](Font&) {});
    // Doctest runs the body anew for each subcase, so each starts with a new cache that already
    // holds Serif.
    const GlyphCache::Face& face = *cache.face(serif);

    SUBCASE("glyphs") {
        for (wchar_t unit = L'A'; unit <= L'Z'; ++unit) {
            cache.shape(face, unit, 0x10000, false);
            // A is asked for again after every letter, so it never becomes the oldest. The 26
            // renderings counted below show that it was made once and stayed.
            cache.shape(face, L'A', 0x10000, false);  // kept in use
            CHECK(cache.bytes() <= limit);
        }
        // Making room must not empty the cache: more than half of the limit stays in use.
        CHECK(cache.bytes() > limit / 2);
        CHECK(renders.shapes == 26);
        const int rendered = renders.shapes;
        cache.shape(face, L'A', 0x10000, false);
        cache.shape(face, L'Z', 0x10000, false);
        CHECK(renders.shapes == rendered);
        // B was used once, longest ago, so it has been dropped and must be rendered again.
        cache.shape(face, L'B', 0x10000, false);
        CHECK(renders.shapes == rendered + 1);
    }
    SUBCASE("widths, which are glyphs like any other") {
        const auto width_of = [&](wchar_t unit) {
            return measure_glyphs(cache, serif, std::wstring(1, unit)).width;
        };
        const int first = width_of(L'A');
        // A hundred other letters push A out. Measuring it again then costs one rendering and
        // gives the same width, and the next time costs none.
        for (wchar_t unit = L'B'; unit < L'B' + 100; ++unit) {
            width_of(unit);
            CHECK(cache.bytes() <= limit);
        }
        const int rendered = renders.widths;
        CHECK(width_of(L'A') == first);
        CHECK(renders.widths == rendered + 1);
        CHECK(width_of(L'A') == first);
        CHECK(renders.widths == rendered + 1);
    }
    SUBCASE("faces, which take their glyphs with them") {
        const auto use = [&](std::wstring name) {
            const Font font = font_with([&](Font& font) { font.face = name; });
            return measure_glyphs(cache, font, L"ab").width;
        };
        use(L"Serif");
        // Serif with the widths of two letters. The others measure the same letters, so two faces
        // must come to exactly twice this, with nothing left behind by the one dropped.
        const std::size_t one_face = cache.bytes();
        use(L"Sans");
        use(L"Mono");
        CHECK(cache.faces() == 2);
        CHECK(cache.bytes() == 2 * one_face);
        const int rendered = renders.widths;
        // Mono is still there and renders nothing. Serif was the oldest when Mono arrived, so its
        // two widths are rendered again.
        use(L"Mono");
        use(L"Serif");
        CHECK(renders.widths == rendered + 2);
    }
    SUBCASE("a face that cannot be made measures and draws nothing, and is not kept") {
        const Font none = font_with([](Font& font) { font.face = L"none"; });
        Picture picture = Picture::noise(20, 20, 3), before = picture;
        CHECK(measure_glyphs(cache, none, L"ab").width == 0);
        CHECK(draw_glyphs(picture, cache, none, {0, 0, 20, 20}, L"ab", 0, {}) == Area{});
        CHECK(picture == before);
        // The one face is Serif from the setup.
        CHECK(cache.faces() == 1);
    }
}
