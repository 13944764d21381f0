#pragma once

#include "host/runtime/listed.h"
#include "render/renderer_client.h"
#include "render/sprite.h"
#include "scene/mesh.h"

namespace lvx {

// Everything about a mesh that `Geometry::reset` puts back.
struct GeometrySettings {
    bool world = true;  // whether the device transforms the points; else it is done here
    std::shared_ptr<Bitmap> mesh_bitmap;

protected:
    Mesh mesh;
    Matrix matrix = identity_matrix;
    bool dirty = false;  // the vertex buffer is out of date

    // Made when it is first drawn, on whichever device there is by then.
    ComPtr<IDirect3DVertexBuffer9> vertex_buffer;
    std::size_t capacity = 0;  // of the buffer, in vertices
};

// Free triangles, with a colour and a texture coordinate at each point.
class Geometry final : public Sprite, public GeometrySettings, public Listed<Geometry> {
public:
    // Lets go of every vertex buffer before its device goes.
    static RendererClient& renderer_client();

    void reset() override;
    void dispose() override;

    void set_position(int triangle, int vertex, float x, float y, float z, float w);
    void set_color(int triangle, int vertex, Color color);
    void set_texcoord(int triangle, int vertex, float u, float v);
    void set_matrix(const Matrix& new_matrix);

    bool draws_itself() const override { return !mesh.points().empty(); }
    bool uses_depth() const override { return true; }
    void draw(Batch& batch) override;

private:
    MeshPoint& edit(int triangle, int vertex);
    DWORD vertex_format() const;
    UINT vertex_size() const;
    bool make_vertex_buffer(std::size_t vertices);
    bool upload();
};

}  // namespace lvx
