#include "scene/geometry.h"

#include "bitmap/device.h"
#include "host/runtime/game_window.h"
#include "render/mesh_pass.h"

namespace lvx {
namespace {

// The layout of a MeshPoint.
constexpr DWORD screen_format = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

MeshVertex world_vertex(const MeshPoint& point) {
    return {point.x, point.y, point.z, point.color, point.u, point.v};
}

// Direct3D applies its matrices to row vectors.
D3DXMATRIX world_matrix(const Matrix& matrix) {
    D3DXMATRIX world(matrix.data());
    return *D3DXMatrixTranspose(&world, &world);
}

D3DXMATRIX pixel_projection() {
    return {2.0f / screen_width, 0, 0, 0, 0, -2.0f / screen_height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
}

}  // namespace

RendererClient& Geometry::renderer_client() {
    static struct Client final : RendererClient {
        void device_closing() override {
            for_each([](Geometry& geometry) { geometry.vertex_buffer.reset(); });
        }
    } client;
    return client;
}

void Geometry::reset() {
    Sprite::reset();
    static_cast<GeometrySettings&>(*this) = {};
}

void Geometry::dispose() {
    Sprite::dispose();
    static_cast<GeometrySettings&>(*this) = {};
}

MeshPoint& Geometry::edit(int triangle, int vertex) {
    // The buffer grows with the points, so that a lack of room is told to the script that asked for it, and
    // changes neither.
    MeshPoint& point = mesh.point(
        triangle, vertex, [this](std::size_t points) { return !d3d_device || make_vertex_buffer(points); });
    dirty = true;
    return point;
}

void Geometry::set_position(int triangle, int vertex, float x, float y, float z, float w) {
    MeshPoint& point = edit(triangle, vertex);
    point = {x, y, z, w, point.color, point.u, point.v};
}

void Geometry::set_color(int triangle, int vertex, Color color) {
    edit(triangle, vertex).color = color.argb();
}

void Geometry::set_texcoord(int triangle, int vertex, float u, float v) {
    MeshPoint& point = edit(triangle, vertex);
    point.u = u;
    point.v = v;
}

void Geometry::set_matrix(const Matrix& new_matrix) {
    matrix = new_matrix;
    if (!world) dirty = true;
}

DWORD Geometry::vertex_format() const { return world ? MeshVertex::format : screen_format; }

UINT Geometry::vertex_size() const { return world ? sizeof(MeshVertex) : sizeof(MeshPoint); }

// As large as the points' room, so that it grows as rarely as they do. The old one stays when this fails.
bool Geometry::make_vertex_buffer(std::size_t vertices) {
    ComPtr<IDirect3DVertexBuffer9> made;
    if (FAILED(d3d_device->CreateVertexBuffer(vertices * vertex_size(), 0, vertex_format(), D3DPOOL_MANAGED,
                                              made.put(), nullptr))) {
        return false;
    }
    vertex_buffer = std::move(made);
    capacity = vertices;
    dirty = true;
    return true;
}

// False when the device has no room for the mesh.
bool Geometry::upload() {
    const std::vector<MeshPoint>& points = mesh.points();
    if ((!vertex_buffer || capacity < points.size()) && !make_vertex_buffer(points.capacity())) return false;
    if (!dirty) return true;

    void* vertices;
    if (FAILED(vertex_buffer->Lock(0, points.size() * vertex_size(), &vertices, 0))) return false;
    if (world) {
        std::ranges::transform(points, static_cast<MeshVertex*>(vertices), world_vertex);
    } else {
        std::ranges::transform(points, static_cast<MeshPoint*>(vertices),
                               [this](const MeshPoint& point) { return project(point, matrix); });
    }
    vertex_buffer->Unlock();
    dirty = false;
    return true;
}

void Geometry::draw(Batch& batch) {
    if (!upload()) {
        return report_shortage("Not enough memory for a mesh's vertices: it is left out of the frame.");
    }
    const MeshPass pass(batch, vertex_format());
    pass.set_texture(mesh_bitmap.get());
    if (world) pass.set_transforms(world_matrix(matrix), pixel_projection());
    d3d_device->SetStreamSource(0, vertex_buffer.get(), 0, vertex_size());
    d3d_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, mesh.points().size() / 3);
    d3d_device->SetStreamSource(0, nullptr, 0, 0);  // or the device would keep a disposed mesh's buffer
}

}  // namespace lvx
