// Glyphs kept from one text call to the next. Rendering a glyph costs far more than drawing it, and games
// draw the same few hundred characters over and over, one call at a time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bitmap/glyph.h"
#include "host/runtime/arithmetic.h"

namespace lvx {

// What decides the shapes and widths of a font's glyphs. Colours and effects are applied when drawing.
struct FaceKey {
    explicit FaceKey(const Font& font)
        : face(font.face), size(font.size), bold(font.bold), italic(font.italic) {}

    bool matches(const Font& font) const {
        return size == font.size && bold == font.bold && italic == font.italic && face == font.face;
    }

    std::wstring face;
    int size;
    bool bold;
    bool italic;
};

struct LineMetrics {
    int height = 0;
    int ascent = 0;
};

// A glyph's advance, and where its unsqueezed shape starts.
struct GlyphWidths {
    float a = 0, b = 0, c = 0;  // added in this order to the pen
    bool inked = false;         // it has a shape, which starts at `left` from the pen
    int left = 0;
};

// A glyph's mask and the corner of its box, counted from the pen and from the top of the line.
struct GlyphShape {
    GlyphMask mask;
    int left = 0;
    int top = 0;
};

// A glyph laid in the colours of a style, and the corner of its mask's box, as a shape's.
struct LaidShape {
    LaidGlyph glyph;
    int left = 0;
    int top = 0;
};

// Renders one face's glyphs. `squeeze` is the horizontal scale in 16.16 fixed point.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual LineMetrics line() const = 0;
    virtual GlyphWidths widths(wchar_t unit) const = 0;
    virtual GlyphShape shape(wchar_t unit, std::int32_t squeeze, bool mono) const = 0;
};

// Where the pen stands after a glyph, however much that was squeezed.
inline int advance(int pen, const GlyphWidths& widths) {
    return truncate(static_cast<float>(pen) + widths.a + widths.b + widths.c);
}

// The scale as the renderer takes it: scales that agree in it give the same shapes.
std::int32_t fixed_squeeze(double scale);

// Holds the sources of the faces used last, and the glyphs used last of any face, within fixed bounds: a face
// that falls out takes its glyphs with it. A glyph that it returns is valid until it is next asked for one,
// and a face until it is next asked for a face.
class GlyphCache {
public:
    using SourceMaker = std::function<std::unique_ptr<GlyphSource>(const FaceKey&)>;

    struct Face {
        FaceKey key;
        std::unique_ptr<GlyphSource> source;
        LineMetrics line;
        std::uint32_t serial;
    };

    // The maker answers null when it cannot render the face now; nothing of that is kept.
    GlyphCache(SourceMaker make, std::size_t byte_limit, std::size_t face_limit);

    // Null when the face cannot be rendered.
    const Face* face(const Font& font) {
        // Most calls ask for the face of the call before.
        return !sources.empty() && sources.front()->key.matches(font) ? sources.front().get()
                                                                      : other_face(font);
    }
    const GlyphWidths& widths(const Face& face, wchar_t unit);
    const GlyphShape& shape(const Face& face, wchar_t unit, std::int32_t squeeze, bool mono);
    // Laid from the shape, which the cache keeps too.
    const LaidShape& laid(const Face& face, wchar_t unit, std::int32_t squeeze, const GlyphStyle& style,
                          bool mono);

    // Everything that the glyphs hold, counted as `byte_limit` counts it.
    std::size_t bytes() const { return held; }
    std::size_t faces() const { return sources.size(); }

private:
    enum class Kind : std::uint8_t { widths, gray, mono, laid_gray, laid_mono };
    struct Key {
        bool operator==(const Key&) const = default;
        std::uint32_t face;
        std::int32_t squeeze;  // 0 for widths, which are not squeezed
        wchar_t unit;
        Kind kind;
        std::uint8_t effects = 0;  // of a laid glyph, and its colours
        std::uint8_t edge_opacity = 0;
        std::uint32_t body = 0;
        std::uint32_t outline = 0;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    struct Glyph {
        Key key;
        GlyphWidths widths;
        GlyphShape shape;
        LaidShape laid;
        std::size_t bytes;
    };

    // Widths asked for before, in slots found by their face and unit alone: games measure a character at a
    // time, and a look-up of the whole key in the index costs several times this.
    struct RecentWidths {
        std::uint32_t face = 0;
        wchar_t unit = 0;
        bool kept = false;
        std::list<Glyph>::iterator glyph;
    };
    static std::size_t recent_slot(std::uint32_t face, wchar_t unit) { return (unit ^ face * 61) % 1024; }

    const Face* other_face(const Font& font);
    static std::size_t bookkeeping();
    template <class Render>
    const Glyph& find(const Key& key, Render render);
    std::list<Glyph>::iterator forget(std::list<Glyph>::iterator glyph);  // returns the next one

    SourceMaker make;
    std::size_t byte_limit;
    std::size_t face_limit;
    std::vector<std::unique_ptr<Face>> sources;  // the one used last first
    std::uint32_t next_serial = 0;
    std::list<Glyph> recent;  // the one used last first
    std::unordered_map<Key, std::list<Glyph>::iterator, Hash> index;
    std::array<RecentWidths, 1024> recent_widths{};
    std::size_t held = 0;
};

}  // namespace lvx
