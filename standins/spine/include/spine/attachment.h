// What a slot can show, and the skins that name these things.
#pragma once

#include <map>
#include <tuple>

#include "spine/atlas.h"

namespace spine {

class Bone;
class Slot;
struct ConstraintData;

// On its own, an attachment that has no picture: a point.
class Attachment {
public:
    virtual ~Attachment() = default;
    virtual const RTTI& getRTTI() const { return rtti; }

    static inline const RTTI rtti;
};

// A picture on a rectangle. The renderer object is its AtlasRegion.
class RegionAttachment final : public Attachment, public HasRendererObject {
public:
    RegionAttachment(AtlasRegion& region, const Placement& placement, Point size);

    const RTTI& getRTTI() const override { return rtti; }
    Vector<float>& getUVs() { return uvs; }

    // Writes x and y of the four corners, in order round the rectangle and `stride` floats apart.
    void computeWorldVertices(Bone& bone, float* vertices, std::size_t offset, std::size_t stride);

    static inline const RTTI rtti;

private:
    std::vector<Point> corners;
    Vector<float> uvs;
};

// The vertices of a mesh or an outline. Linked meshes share their parent's.
struct Shape {
    struct Weight {
        std::size_t bone;
        float share;
    };

    bool weighted() const { return !first_weights.empty(); }
    std::size_t vertex_count() const { return weighted() ? first_weights.size() - 1 : points.size(); }

    // One for each vertex, in the slot's bone; or one for each weight, in that weight's bone.
    std::vector<Point> points;
    std::vector<Weight> weights;
    std::vector<std::size_t> first_weights;  // of each vertex, and then the end

    // For meshes
    std::vector<Point> picture_points;
    Vector<unsigned short> triangles;
};

// On its own, an outline that has no picture: a bounding box, a path or a clipping polygon.
class VertexAttachment : public Attachment {
public:
    explicit VertexAttachment(std::shared_ptr<Shape> shape) : shape(std::move(shape)) {}

    std::size_t getWorldVerticesLength() { return shape->vertex_count() * 2; }

    // Writes x and y of each vertex, `stride` floats apart. `start` and `count` are in coordinates.
    void computeWorldVertices(Slot& slot, std::size_t start, std::size_t count, float* vertices,
                              std::size_t offset, std::size_t stride);

    std::shared_ptr<Shape> shape;
    const Attachment* deforms_as = this;  // whose deform timelines move the vertices

    // Part of the deform timelines' property ids. Numbered in the order made, across all skeletons.
    const int id = next_id();

private:
    static int next_id() {
        static int made = 0;
        return (made++ & 65535) << 11;
    }
};

// The curve that a path constraint lays bones along: cubic Bézier segments, each from a vertex through two
// control points to the next, in triples of control point, vertex, control point.
class PathAttachment final : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;

    const RTTI& getRTTI() const override { return rtti; }

    bool closed = false;          // the last vertex joins the first
    bool constant_speed = false;  // positions are measured along the curve, not per segment
    std::vector<float> lengths;   // of the path up to the end of each segment, as the editor measured it

    static inline const RTTI rtti;
};

// A picture on triangles. The renderer object is its AtlasRegion.
class MeshAttachment final : public VertexAttachment, public HasRendererObject {
public:
    MeshAttachment(AtlasRegion& region, std::shared_ptr<Shape> shape);

    const RTTI& getRTTI() const override { return rtti; }
    Vector<float>& getUVs();
    Vector<unsigned short>& getTriangles() { return shape->triangles; }

    static inline const RTTI rtti;

private:
    Vector<float> uvs;  // made on first use: most meshes belong to skins that are not worn
};

// Attachments by slot and name. They belong to the skeleton data, not to the skin.
class Skin {
public:
    explicit Skin(const String& name) : name(name) {}

    void setAttachment(std::size_t slot, const String& key, Attachment* attachment);
    Attachment* getAttachment(std::size_t slot, const String& key);
    void findNamesForSlot(std::size_t slot, Vector<String>& keys);  // appends

    String name;
    std::vector<std::size_t> bones;                  // that are posed only while a worn skin lists them
    std::vector<const ConstraintData*> constraints;  // likewise

private:
    // As in the kit, no name and an empty one are two keys, which a binary file can tell apart.
    struct Key {
        bool operator<(const Key& other) const {
            return std::tuple(slot, !name.is_none(), name.view()) <
                   std::tuple(other.slot, !other.name.is_none(), other.name.view());
        }

        std::size_t slot;
        String name;
    };

    std::map<Key, Attachment*> attachments;
};

}  // namespace spine
