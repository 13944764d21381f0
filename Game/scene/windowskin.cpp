#include "scene/windowskin.h"

namespace lvx {
namespace {

constexpr Area back_picture{0, 0, 64, 64};
constexpr Area back_pattern{0, 64, 64, 128};
constexpr Area frame_region{64, 0, 128, 64};
constexpr int frame_border = 16;
constexpr Area cursor_region{64, 64, 96, 96};
constexpr int cursor_border = 4;

// One of the nine pieces that a border cuts an area into.
struct Piece {
    Area of(const Area& whole, int border) const {
        const std::int64_t x[] = {whole.left, whole.left + border, whole.right - border, whole.right};
        const std::int64_t y[] = {whole.top, whole.top + border, whole.bottom - border, whole.bottom};
        return {x[column], y[row], x[column + 1], y[row + 1]};
    }

    int column;
    int row;
};

// In the order of drawing, which shows where the pieces of a small picture overlap.
constexpr Piece corners[] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
constexpr Piece edges[] = {{1, 0}, {1, 2}, {0, 1}, {2, 1}};
constexpr Piece centre{1, 1};

Area area_of(const Bitmap& bitmap) { return {0, 0, bitmap.width, bitmap.height}; }

void stretch(std::span<const Piece> pieces, Bitmap& target, Bitmap& skin, const Area& region, int border) {
    for (const Piece& piece : pieces) {
        target.blend(piece.of(area_of(target), border), skin, piece.of(region, border), 255);
    }
}

}  // namespace

void compose_back(Bitmap& target, Bitmap& skin, int indent) {
    const Area inside = centre.of(area_of(target), indent);
    target.blend(inside, skin, back_picture, 255);
    target.blend_tiled(skin, inside, back_pattern);
}

void compose_frame(Bitmap& target, Bitmap& skin) {
    stretch(corners, target, skin, frame_region, frame_border);
    for (const Piece& edge : edges) {
        target.blend_tiled(skin, edge.of(area_of(target), frame_border), edge.of(frame_region, frame_border));
    }
}

void compose_cursor(Bitmap& target, Bitmap& skin) {
    stretch(corners, target, skin, cursor_region, cursor_border);
    stretch(edges, target, skin, cursor_region, cursor_border);
    stretch({&centre, 1}, target, skin, cursor_region, cursor_border);
}

}  // namespace lvx
