/*
 * Places attachments in the world, finds their texture coordinates, and looks up a skin's
 * attachments by slot and name. A region's four corners are worked out in the bone's space once,
 * so a new pose only needs the bone's transform. Other vertices are computed from the shared shape
 * at each call, with the slot's deform and any bone weights.
 */
#include "spine/attachment.h"

#include "spine/skeleton.h"

namespace spine {
namespace {

void write(Point point, float* vertex) {
    vertex[0] = point.x;
    vertex[1] = point.y;
}

}  // namespace

RegionAttachment::RegionAttachment(AtlasRegion& region, const Placement& placement, Point size) {
    setRendererObject(&region);
    const Frame in_bone{placement.axes(), placement.position};
    const auto [left, top] = region.kept_top_left();
    const auto [right, bottom] = region.kept_bottom_right();
    // Corners and texture coordinates must keep the same order, here from the bottom right. The
    // fractions run down from the top left, but the attachment's own axes run up from its middle:
    // at a width of 200, a left edge at 0.25 gives x = -50 before placement.
    for (const Point corner : {Point{right, bottom}, {left, bottom}, {left, top}, {right, top}}) {
        corners.push_back(in_bone * Point{corner.x - 0.5f, 0.5f - corner.y}.scaled(size));
        region.append_texture_point(corner, uvs);
    }
}

void RegionAttachment::computeWorldVertices(Bone& bone, float* vertices, std::size_t offset,
                                            std::size_t stride) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        write(bone.local_to_world(corners[i]), vertices + offset + i * stride);
    }
}

void VertexAttachment::computeWorldVertices(Slot& slot, std::size_t start, std::size_t count, float* vertices,
                                            std::size_t offset, std::size_t stride) {
    // A weighted shape has one point per weight, not per vertex, and the deform holds two floats
    // for each point.
    const auto deformed = [&](std::size_t index) {
        const Point point = shape->points[index];
        return slot.deform.empty() ? point
                                   : point + Point{slot.deform[index * 2], slot.deform[index * 2 + 1]};
    };
    const auto weighted = [&](std::size_t vertex) {
        Point sum;
        // With first_weights of 0, 2, 5, vertex 1 sums weights 2 to 4, so the list needs one entry
        // more than there are vertices.
        for (std::size_t i = shape->first_weights[vertex]; i < shape->first_weights[vertex + 1]; ++i) {
            const auto [bone, share] = shape->weights[i];
            sum = sum + slot.skeleton.bones[bone].local_to_world(deformed(i)) * share;
        }
        return sum;
    };

    const Bone& bone = slot.getBone();
    // Both start and count are in floats, two to a vertex: 4 and 6 give vertices 2, 3 and 4.
    for (std::size_t i = 0; i < count / 2; ++i) {
        const std::size_t vertex = start / 2 + i;
        write(shape->weighted() ? weighted(vertex) : bone.local_to_world(deformed(vertex)),
              vertices + offset + i * stride);
    }
}

MeshAttachment::MeshAttachment(AtlasRegion& region, std::shared_ptr<Shape> shape)
    : VertexAttachment(std::move(shape)) {
    setRendererObject(&region);
}

Vector<float>& MeshAttachment::getUVs() {
    // Worked out at the first call and then kept, so the renderer object must still be the atlas
    // region at that point.
    if (uvs.items.empty()) {
        const auto& region = *static_cast<const AtlasRegion*>(getRendererObject());
        for (const Point point : shape->picture_points) region.append_texture_point(point, uvs);
    }
    return uvs;
}

void Skin::setAttachment(std::size_t slot, const String& key, Attachment* attachment) {
    attachments[{slot, key}] = attachment;
}

Attachment* Skin::getAttachment(std::size_t slot, const String& key) {
    const auto found = attachments.find({slot, key});
    return found == attachments.end() ? nullptr : found->second;
}

void Skin::findNamesForSlot(std::size_t slot, Vector<String>& keys) {
    // Keys sort by slot first, so one slot's entries lie together and end where the next slot's
    // would begin.
    const auto end = attachments.lower_bound({slot + 1, {}});
    for (auto entry = attachments.lower_bound({slot, {}}); entry != end; ++entry) {
        keys.items.push_back(entry->first.name);
    }
}

}  // namespace spine
