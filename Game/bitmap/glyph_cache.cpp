/*
 * Keeps rendered glyphs in one list ordered by last use, with a hash index into its nodes and a
 * table of slots that shortens width look-ups. A request that misses renders through the face's
 * source, then drops glyphs from the list's end to make room under the byte limit. Splicing does
 * not move nodes in memory, so the iterators in the index and the slots hold until `forget` erases
 * a node, and it must clear them first. Glyphs name their face by serial, not by pointer.
 */
#include "bitmap/glyph_cache.h"

#include <algorithm>
#include <bit>

#include "host/runtime/arithmetic.h"

namespace lvx {
namespace {

// What the allocator adds to each block, at most.
constexpr std::size_t block_header = 16;

}  // namespace

// A scale of 0.5 becomes 0x8000; scales less than 1/65536 apart can share one key.
std::int32_t fixed_squeeze(double scale) { return truncate(scale * 0x10000); }

std::size_t GlyphCache::Hash::operator()(const Key& key) const {
    const std::uint64_t word =
        std::uint64_t{key.face} << 32 ^ std::uint64_t{std::uint32_t(key.squeeze)} << 17 ^
        std::uint64_t{static_cast<std::uint32_t>(key.unit)} << 3 ^ static_cast<std::uint64_t>(key.kind);
    const std::uint64_t style = (std::uint64_t{key.body} << 32 | key.outline) ^
                                (std::uint64_t{key.effects} << 8 | key.edge_opacity) << 20;
    const std::uint64_t mixed = (word ^ style * 0xC2B2AE3D27D4EB4F) * 0x9E3779B97F4A7C15;
    // Folded, so that a 32-bit size keeps the high half too, where the face and the body colour went.
    return static_cast<std::size_t>(mixed ^ mixed >> 32);
}

// At least one face, since `other_face` drops the last one when the limit is reached and would
// otherwise do so on an empty vector.
GlyphCache::GlyphCache(SourceMaker make, std::size_t byte_limit, std::size_t face_limit)
    : make(std::move(make)), byte_limit(byte_limit), face_limit(std::max<std::size_t>(face_limit, 1)) {}

const GlyphCache::Face* GlyphCache::other_face(const Font& font) {
    const auto same = [&](const std::unique_ptr<Face>& face) { return face->key.matches(font); };
    if (const auto found = std::find_if(sources.begin(), sources.end(), same); found != sources.end()) {
        // Puts the found face first and moves those before it back by one: A B C D becomes C A B D
        // when C is asked for. Only pointers move, so the `Face` objects keep their addresses.
        std::rotate(sources.begin(), found, found + 1);
        return sources.front().get();
    }

    FaceKey key(font);
    std::unique_ptr<GlyphSource> source = make(key);
    // Checked before any face is dropped, so a failure leaves the cache as it was.
    if (!source) return nullptr;
    if (sources.size() == face_limit) {
        const std::uint32_t leaving = sources.back()->serial;
        sources.pop_back();
        for (auto glyph = recent.begin(); glyph != recent.end();) {
            glyph = glyph->key.face == leaving ? forget(glyph) : std::next(glyph);
        }
    }
    const LineMetrics line = source->line();
    sources.insert(sources.begin(),
                   std::make_unique<Face>(Face{std::move(key), std::move(source), line, next_serial++}));
    return sources.front().get();
}

// What a glyph costs beyond its mask: the list's node that holds it, the index's node and bucket, and the
// blocks.
std::size_t GlyphCache::bookkeeping() {
    return sizeof(Glyph) + 2 * sizeof(void*) + sizeof(Key) + sizeof(std::list<Glyph>::iterator) +
           2 * sizeof(void*) + sizeof(void*) + 3 * block_header;
}

template <class Render>
const GlyphCache::Glyph& GlyphCache::find(const Key& key, Render render) {
    if (const auto found = index.find(key); found != index.end()) {
        recent.splice(recent.begin(), recent, found->second);
        return *found->second;
    }

    Glyph glyph{key, {}, {}, {}, 0};
    // Runs before the new glyph touches the list or the index, because rendering a laid glyph
    // comes back into `find` for its shape.
    render(glyph);
    glyph.shape.mask.bytes.shrink_to_fit();
    glyph.bytes = bookkeeping() + glyph.shape.mask.bytes.capacity() + glyph.laid.glyph.mask.bytes.capacity() +
                  glyph.laid.glyph.pixels.capacity() * sizeof(Color);
    while (!recent.empty() && held + glyph.bytes > byte_limit) forget(std::prev(recent.end()));
    // A glyph larger than the whole limit empties the list and is kept all the same, so `held` can
    // then exceed the limit.
    held += glyph.bytes;
    recent.push_front(std::move(glyph));
    index.emplace(key, recent.begin());
    return recent.front();
}

std::list<GlyphCache::Glyph>::iterator GlyphCache::forget(std::list<Glyph>::iterator glyph) {
    if (glyph->key.kind == Kind::widths) {
        RecentWidths& recent_one = recent_widths[recent_slot(glyph->key.face, glyph->key.unit)];
        // The slot may since have gone to another glyph, whose entry must stay.
        if (recent_one.kept && recent_one.glyph == glyph) recent_one.kept = false;
    }
    held -= glyph->bytes;
    // The key lies inside the list's node, so the node itself is erased last.
    index.erase(glyph->key);
    return recent.erase(glyph);
}

const GlyphWidths& GlyphCache::widths(const Face& face, wchar_t unit) {
    RecentWidths& recent_one = recent_widths[recent_slot(face.serial, unit)];
    // Slots are shared: for face 0, units 65 and 1089 both land in slot 65. Hence the check of
    // face and unit; on a mismatch the newcomer takes the slot.
    if (recent_one.kept && recent_one.face == face.serial && recent_one.unit == unit) {
        recent.splice(recent.begin(), recent, recent_one.glyph);
        return recent_one.glyph->widths;
    }
    find({face.serial, 0, unit, Kind::widths},
         [&](Glyph& glyph) { glyph.widths = face.source->widths(unit); });
    recent_one = {face.serial, unit, true, recent.begin()};  // where `find` puts what it found
    return recent.front().widths;
}

const GlyphShape& GlyphCache::shape(const Face& face, wchar_t unit, std::int32_t squeeze, bool mono) {
    return find({face.serial, squeeze, unit, mono ? Kind::mono : Kind::gray},
                [&](Glyph& glyph) { glyph.shape = face.source->shape(unit, squeeze, mono); })
        .shape;
}

const LaidShape& GlyphCache::laid(const Face& face, wchar_t unit, std::int32_t squeeze,
                                  const GlyphStyle& style, bool mono) {
    // In the effects an outline is bit 0 and a shadow bit 1, so both together give 3.
    const Key key{face.serial,
                  squeeze,
                  unit,
                  mono ? Kind::laid_mono : Kind::laid_gray,
                  static_cast<std::uint8_t>(style.outlined | style.shadowed << 1),
                  style.edge_opacity,
                  style.body.argb(),
                  style.outline.argb()};
    return find(key,
                [&](Glyph& glyph) {
                    // The shape is used up before the laid glyph is kept, which may let it go.
                    const GlyphShape& shape = this->shape(face, unit, squeeze, mono);
                    glyph.laid = {lay_glyph(shape.mask, style), shape.left, shape.top};
                    glyph.laid.glyph.mask.bytes.shrink_to_fit();
                })
        .laid;
}

}  // namespace lvx
