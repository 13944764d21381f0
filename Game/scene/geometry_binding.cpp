/*
 * Binds meshes to scripts, which set points one at a time by triangle and vertex index. The
 * wrappers fill in defaults for omitted arguments, and keep the bitmap's script object in a hidden
 * variable beside the native share.
 */
#include "scene/geometry_binding.h"

namespace lvx {
namespace {

void geometry_initialize(Object<Geometry> self, std::optional<NilOr<Viewport>> viewport,
                         std::optional<VALUE> world) {
    self.keep("bitmap", Qnil);
    init_drawable(self, viewport);
    // Omitted, nil and true all leave the transforming to the device; false, or another value such
    // as 0, has the points projected here.
    self->world = world.value_or(Qnil) == Qnil || world == Qtrue;
}

void geometry_set_bitmap(Live<Geometry> self, NilOr<Bitmap> bitmap) {
    self.keep("bitmap", bitmap.value);
    self->mesh_bitmap = bitmap.share();
}

void geometry_set_point_position(Geometry& self, int triangle, int vertex, float x, float y,
                                 std::optional<float> z, std::optional<float> w) {
    self.set_position(triangle, vertex, x, y, z.value_or(MeshPoint::default_z), w.value_or(1));
}

// Here the argument count is checked before the disposed state.
void geometry_set_transform_matrix(Object<Geometry> self, Arguments given) {
    Matrix matrix;
    check_arity(given.size(), matrix.size(), matrix.size());
    self.live();
    // All sixteen numbers are converted before the matrix is set, so a wrong one leaves the old
    // matrix in place. The disposed state is checked again afterwards.
    std::ranges::transform(given, matrix.begin(), from_script<float>);
    self.live().set_matrix(matrix);
}

}  // namespace

void define_geometry_class() {
    const auto geometry = define_drawable<Geometry>();
    geometry.chaining_method<geometry_initialize>("initialize");
    geometry.hidden_getter<"bitmap", When::always>("bitmap");
    geometry.setter<geometry_set_bitmap>("bitmap");
    geometry.method<geometry_set_point_position>("set_point_position");
    geometry.method<&Geometry::set_texcoord>("set_point_texcoord");
    geometry.method<&Geometry::set_color>("set_point_color");
    declare_effect_methods(geometry);
    geometry.method<geometry_set_transform_matrix>("set_transform_matrix");
}

}  // namespace lvx
