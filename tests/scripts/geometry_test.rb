load "./support/pictures.rb"

SPACES = { "world" => true, "screen" => false }.freeze

class ScriptTest
  # Two triangles that wind opposite ways, with the whole texture across them.
  def add_square(mesh, x, y, size, color = nil, depth: [], first: 0)
    [[0, 0], [1, 0], [0, 1], [1, 0], [0, 1], [1, 1]].each_with_index do |(u, v), i|
      point = [first + i / 3, i % 3]
      mesh.set_point_position(*point, x + u * size, y + v * size, *depth)
      mesh.set_point_texcoord(*point, u, v)
      mesh.set_point_color(*point, Color.new(*color)) if color
    end
    mesh
  end

  def mesh_of(world, *square, depth: [], viewport: nil, **properties)
    with(add_square(keep(Geometry.new(viewport, world)), *square, depth:), **properties)
  end
end

SPACES.each do |space, world|
  test "in #{space} space, triangles cover their pixels and follow later changes" do
    mesh = mesh_of(world, 10, 20, 8)
    assert_pixels({ [10, 20] => WHITE, [17, 27] => WHITE, [9, 20] => BLACK, [10, 19] => BLACK, [18, 27] => BLACK, [17, 28] => BLACK })
    add_square(mesh, 10, 20, 8, RED)
    assert_pixel RED, at: [10, 20]
    add_square(mesh, 40, 20, 8, [0, 255, 0, 128], first: 100)
    assert_pixels({ [10, 20] => RED, [47, 27] => [0, 128, 0, 255], [0, 0] => BLACK, [5, 10] => BLACK }, within: 1)

    # (x, y) becomes ((4x + 100) / 2, (x + 2y) / 2).
    mesh.set_transform_matrix(4, 0, 0, 100, 1, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2)
    assert_pixels({ [10, 20] => BLACK, [71, 26] => RED, [85, 36] => RED, [69, 26] => BLACK, [85, 27] => BLACK })
    mesh.set_transform_matrix(*[0] * 15, Float::NAN)
    assert_pixel BLACK, at: [71, 26]
  end

  test "in #{space} space, the texture is multiplied by the colour until it is gone" do
    mesh = mesh_of(world, 0, 0, 16, [255, 128, 255], bitmap: bitmap_of([RED, GREEN], [BLUE, [255, 255, 255, 128]]))
    assert_pixels({ [4, 4] => RED, [12, 4] => [0, 128, 0], [4, 12] => BLUE, [12, 12] => [128, 64, 128] }, within: 1)
    assert_raises(TypeError, /into Bitmap/) { mesh.bitmap = 5 }
    mesh.bitmap.fill_rect(0, 0, 1, 1, Color.new(*BLUE))
    assert_pixel BLUE, at: [4, 4]
    mesh.bitmap.dispose
    assert_pixel [255, 128, 255], at: [4, 4]
  end

  test "in #{space} space, sprites around a mesh are drawn as ever, on the screen and in a viewport" do
    [nil, keep(Viewport.new)].each_with_index do |viewport, i|
      x = 100 * i
      square([64, 64, 64], 24, x:, z: 0, viewport:)
      square([32, 32, 32], 24, x:, z: 1, viewport:, blend_type: 2)
      mesh_of(world, x, 0, 16, [255, 0, 0, 128], depth: [0.1], z: 2, viewport:)
      sprite_of(bitmap_of([GREEN, BLUE]), x: x + 4, y: 4, zoom_x: 4, zoom_y: 4, z: 3, viewport:, tone: Tone.new(255, 0, 0))
      assert_pixels({ [x, 0] => [144, 16, 16], [x + 20, 20] => [32, 32, 32], [x + 3, 4] => [144, 16, 16],
                      [x + 4, 4] => [255, 255, 0], [x + 7, 7] => [255, 255, 0], [x + 8, 7] => [255, 0, 255] }, within: 1)
    end
  end

  test "in #{space} space, a custom pass colours the mesh and nothing after it" do
    name = "Swap_#{space}"
    Graphics.add_shader(<<~FUNCTIONS, "pass #{name} { PixelShader = compile ps_2_0 PS#{name}(); }")
      float green_#{space};
      float4 PS#{name}(float4 color : COLOR0, float2 uv : TEXCOORD0) : COLOR0 {
          return tex2D(spriteSampler, uv).bgra * color + float4(0, green_#{space}, 0, 0);
      }
    FUNCTIONS
    mesh = mesh_of(world, 0, 0, 16, [255, 255, 128], bitmap: solid(RED), effect_name: name)
    mesh.set_effect_param("green_#{space}", 1)
    mesh_of(world, 16, 0, 8, RED, z: 1, effect_name: "NoSuchPass")
    square(BLUE, 4, x: 8, y: 8, z: 2)
    assert_pixels({ [4, 4] => [0, 255, 128], [16, 0] => RED, [8, 8] => BLUE, [12, 12] => [0, 255, 128] }, within: 1)
  end
end

test "depth decides between meshes of both spaces, afresh in each frame" do
  near = mesh_of(true, 0, 0, 8, RED, depth: [0.25])
  mesh_of(false, 0, 0, 16, GREEN, z: 1)
  mesh_of(true, 0, 0, 24, BLUE, depth: [0.75], z: 2)
  mesh_of(true, 12, 0, 2, WHITE, z: 3)
  assert_pixels({ [4, 4] => RED, [12, 12] => GREEN, [20, 20] => BLUE, [12, 0] => WHITE })
  near.visible = 1
  assert_pixel GREEN, at: [4, 4]
end

test "depth decides between meshes of viewports that meet in their drawing order, whatever else they meet" do
  corner = keep(Viewport.new(200, 200, 20, 20))
  mesh_of(false, 200, 200, 8, GREEN, viewport: corner)
  mesh_of(false, 0, 0, 8, RED, depth: [0.25], viewport: with(keep(Viewport.new), z: 1))
  # It meets the whole screen's viewport, but not the corner's.
  mesh_of(false, 0, 0, 24, BLUE, depth: [0.75], viewport: with(keep(Viewport.new(0, 0, 50, 50)), z: 2))
  assert_pixels({ [4, 4] => RED, [20, 20] => BLUE, [204, 204] => GREEN })
end

test "only screen space divides by a point's own w" do
  { [] => true, [nil, nil] => true, [nil, true] => true, [nil, false] => false, [nil, 1] => false }.each do |arguments, world|
    mesh = add_square(Geometry.new(*arguments), 20, 20, 8, depth: [0.5, 2])
    assert_pixels({ [20, 20] => world ? WHITE : BLACK, [10, 10] => world ? BLACK : WHITE }, note: arguments.inspect)
  ensure
    mesh.dispose
  end
end

test "a viewport scales world space into its rectangle, and only clips screen space" do
  viewport = with(keep(Viewport.new(100, 40, 272, 104)), ox: 30)
  mesh_of(true, 40, 80, 40, RED, viewport:)
  mesh_of(false, 90, 30, 20, GREEN, viewport:)
  square(BLUE, x: 230, z: 1, viewport:)
  assert_pixels({ [120, 60] => RED, [139, 69] => RED, [140, 69] => BLACK, [139, 70] => BLACK, [100, 40] => GREEN,
                  [109, 49] => GREEN, [110, 49] => BLACK, [99, 40] => BLACK, [300, 40] => BLUE, [299, 40] => BLACK })
end

test "bad indices and counts raise and leave the mesh as it was" do
  mesh = mesh_of(true, 0, 0, 8, RED)
  [[-1, 0], [0, 3], [1, -1], [2**20 - 1, 0], [2**31 - 1, 2]].each do |point|
    assert_raises(RGSSError, /index out of range/) { mesh.set_point_position(*point, 99, 99) }
    assert_raises(RGSSError, /index out of range/) { mesh.set_point_texcoord(*point, 1, 1) }
    assert_raises(RGSSError, /index out of range/) { mesh.set_point_color(*point, Color.new(*BLUE)) }
  end
  assert_arity_error(3, 4) { mesh.set_point_position(0, 0, 0) }
  assert_arity_error(7, 6) { mesh.set_point_position(*[0] * 7) }
  assert_raises(TypeError) { mesh.set_transform_matrix(*[0] * 15, nil) }
  assert_raises(TypeError, "can't convert Array into Color") { mesh.set_point_color(0, 0, RED) }
  assert_pixels({ [0, 0] => RED, [7, 7] => RED, [9, 9] => BLACK })
end

test "disposed, initialised again and never initialised meshes" do
  mesh = mesh_of(true, 0, 0, 8, bitmap: bitmap = solid(RED))
  assert_raises(RGSSError, "disposed geometry") { mesh.set_point_position(sly_integer(5) { mesh.dispose }, 0, 0, 0) }
  assert_raises(RGSSError, "disposed geometry") { mesh.set_transform_matrix(*[0] * 16) }
  assert_arity_error(15, 16) { mesh.set_transform_matrix(*[0] * 15) }
  assert_same bitmap, mesh.bitmap

  again = mesh_of(true, 0, 0, 8, bitmap:)
  screen
  again.send(:initialize, nil, false)
  add_square(again, 16, 0, 8, first: 2)
  add_square(keep(Geometry.allocate), 0, 0, 8)
  assert_pixels({ [0, 0] => BLACK, [16, 0] => WHITE })
end

test "meshes outlast a device reset, and a new device once they are attached again" do
  meshes = SPACES.values.each_with_index.map { |world, i| mesh_of(world, 16 * i, 0, 8, bitmap: solid(RED)) }
  expected = { [0, 0] => RED, [23, 7] => RED, [8, 0] => BLACK }
  assert_pixels expected
  Graphics.resize_screen(320, 240)
  assert_pixels expected
  Graphics.__reset__
  unpace_frames
  meshes.each { _1.viewport = nil }
  assert_pixels expected
end
