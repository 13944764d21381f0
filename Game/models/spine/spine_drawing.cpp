// Drawing a posed skeleton.
#include <algorithm>
#include <cstdint>

#include "bitmap/device.h"
#include "host/runtime/arithmetic.h"
#include "host/runtime/game_window.h"
#include "models/spine/spine.h"
#include "render/mesh_pass.h"

namespace lvx {
namespace {

using SpineVertex = MeshVertex;
using Index = std::uint16_t;

// The kit counts its stride in floats, so this carries it from one vertex's x to the next, past
// depth, colour and texture coordinates.
constexpr std::size_t floats_per_vertex = sizeof(SpineVertex) / sizeof(float);
// A batch filled to this has 65534 as its highest index, which still fits Index.
constexpr std::size_t most_vertices = UINT16_MAX;
constexpr float depth = 0.5f;
// Two triangles, 0-1-2 and 2-3-0, which share the edge between corners 0 and 2.
constexpr Index quad_indices[] = {0, 1, 2, 2, 3, 0};

// Not premultiplied.
D3DCOLOR vertex_color(const spine::Color& skeleton, const spine::Color& slot, int opacity) {
    // Clamped because D3DCOLOR_ARGB keeps just the low eight bits of a channel: a product of 1.2
    // would give 306 and come out as 50.
    const auto channel = [&](float spine::Color::*field) {
        return std::clamp(skeleton.*field * slot.*field, 0.0f, 1.0f);
    };
    return D3DCOLOR_ARGB(truncate(opacity * channel(&spine::Color::a) / 255.0 * 255),
                         truncate(channel(&spine::Color::r) * 255), truncate(channel(&spine::Color::g) * 255),
                         truncate(channel(&spine::Color::b) * 255));
}

// Gathers slots into one draw call for as long as page and blend stay the same.
class SlotBatch {
public:
    void add(const MeshPass& pass, spine::Slot& slot, D3DCOLOR color) {
        spine::Attachment* const attachment = slot.getAttachment();
        if (!attachment) return;
        // Additive or not is the one distinction made, so slots of the other blend modes can share
        // a batch.
        const bool adds = slot.getData().getBlendMode() == spine::BlendMode_Additive;

        if (attachment->getRTTI().isExactly(spine::RegionAttachment::rtti)) {
            auto& region = static_cast<spine::RegionAttachment&>(*attachment);
            make_room(pass, {page_bitmap(region), adds}, 4);
            float* const positions = append(4, region.getUVs(), quad_indices, color);
            region.computeWorldVertices(slot.getBone(), positions, 0, floats_per_vertex);
        } else if (attachment->getRTTI().isExactly(spine::MeshAttachment::rtti)) {
            auto& mesh = static_cast<spine::MeshAttachment&>(*attachment);
            // Counted in floats, two to a vertex: a length of 8 means 4 vertices.
            const std::size_t length = mesh.getWorldVerticesLength();
            const std::span<const Index> triangles(mesh.getTriangles().buffer(), mesh.getTriangles().size());
            // This must come before append, which takes the address of the first new vertex and so
            // needs at least one.
            if (length == 0 || triangles.empty()) return;
            make_room(pass, {page_bitmap(mesh), adds}, length / 2);
            float* const positions = append(length / 2, mesh.getUVs(), triangles, color);
            mesh.computeWorldVertices(slot, 0, length, positions, 0, floats_per_vertex);
        }
    }

    void draw_batch(const MeshPass& pass) {
        // make_room asks for a draw whenever the look changes, even with nothing gathered yet, as
        // at the first slot. Such calls end here.
        if (indices.empty()) return;
        pass.set_texture(look.page);
        pass.set_additive(look.additive);
        d3d_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, vertices.size(), indices.size() / 3,
                                           indices.data(), D3DFMT_INDEX16, vertices.data(),
                                           sizeof(SpineVertex));
        clear();
    }

    // The vectors keep their capacity, so later batches reuse the memory.
    void clear() {
        vertices.clear();
        indices.clear();
    }

private:
    struct Look {
        bool operator==(const Look&) const = default;

        Bitmap* page;
        bool additive;
    };

    // The old batch is drawn before look changes, since draw_batch takes its texture and blending
    // from there. With 65532 vertices gathered, another quad would make 65536, so the batch goes
    // out first. Call this before append, whose indices count from the start of the current batch.
    void make_room(const MeshPass& pass, Look wanted, std::size_t count) {
        if (wanted != look || vertices.size() + count > most_vertices) draw_batch(pass);
        look = wanted;
    }

    // Adds vertices that lack only x and y, and answers where the kit is to write those.
    float* append(std::size_t count, spine::Vector<float>& uvs, std::span<const Index> triangles,
                  D3DCOLOR color) {
        const std::size_t first = vertices.size();
        for (std::size_t i = 0; i < count; ++i) {
            vertices.push_back({0, 0, depth, color, uvs[i * 2], uvs[i * 2 + 1]});
        }
        // The attachment's indices start at 0 and are moved up to its own vertices: a second quad,
        // with first = 4, gets 4, 5, 6, 6, 7, 4.
        for (const Index corner : triangles) indices.push_back(static_cast<Index>(first + corner));
        // Points into the vector, so it must be used before the next append, which may move the
        // storage.
        return &vertices[first].x;
    }

    Look look{};
    std::vector<SpineVertex> vertices;
    std::vector<Index> indices;
};

}  // namespace

// Skeleton coordinates are pixels from the centre of the screen, with y pointing up.
void Spine::draw(Batch& batch) {
    if (!rig) return;
    const MeshPass pass(batch, SpineVertex::format);
    D3DXMATRIX world;
    D3DXMATRIX projection;
    // The scaling takes x from -screen_width / 2 to -1 and screen_width / 2 to 1, and y likewise,
    // with no offset because the origin is already the centre.
    pass.set_transforms(*D3DXMatrixIdentity(&world),
                        *D3DXMatrixScaling(&projection, 2.0f / screen_width, 2.0f / screen_height, 1));

    // One for all skeletons, so that a steady frame allocates nothing.
    static SlotBatch& slots = *new SlotBatch;
    // The batch outlives the call. Had an earlier draw ended in an exception, its leftovers would
    // otherwise appear here.
    slots.clear();
    spine::Skeleton& skeleton = rig->skeleton();
    spine::Vector<spine::Slot*>& order = skeleton.getDrawOrder();
    // Slots must be added in draw order, as later ones cover earlier ones. Hence just neighbours
    // are merged, even if a page comes up again further on.
    for (std::size_t i = 0; i < order.size(); ++i) {
        slots.add(pass, *order[i], vertex_color(skeleton.getColor(), order[i]->getColor(), skeleton_opacity));
    }
    // No further slot comes to push out the last batch, so it is drawn here, while the pass is
    // still open.
    slots.draw_batch(pass);
}

}  // namespace lvx
