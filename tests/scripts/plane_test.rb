load "./support/pictures.rb"

# Three by two pixels, so that neither side divides the other or is a power of two.
TILE = [[RED, GREEN, BLUE], [WHITE, [255, 255, 0], [0, 255, 255]]].freeze

def plane(viewport = nil, **properties) = with(keep(Plane.new(viewport)), bitmap: bitmap_of(*TILE), **properties)

test "the bitmap repeats over the whole screen, scrolled in screen pixels and zoomed" do
  places = [*0..6, *537..543].product([*0..4, *411..415])
  [[0, 0, 1, 1], [1, 1, 1, 1], [-4, -7, 1, 1], [3, 5, 2, 4], [2**31 - 1, -2**31, 1, 2], [0, 1, -1, -2]].each do |ox, oy, zx, zy|
    tiled = plane(ox: ox, oy: oy, zoom_x: zx, zoom_y: zy)
    expected = places.to_h { |x, y| [[x, y], TILE[((y + oy + 0.5) / zy).floor % 2][((x + ox + 0.5) / zx).floor % 3]] }
    assert_pixels expected, note: [ox, oy, zx, zy].inspect
    tiled.dispose
  end
end

test "a plane is placed and clipped by its viewport, and the sprite after it does not repeat" do
  viewport = keep(Viewport.new(10, 20, 30, 40))
  plane(viewport)
  square(WHITE, 2, viewport: viewport, z: 1, y: 10).src_rect.width = 4
  assert_pixels({ [9, 20] => BLACK, [10, 20] => RED, [39, 59] => TILE[1][2], [40, 59] => BLACK,
                  [11, 30] => WHITE, [12, 30] => BLUE })
end

test "opacity, blend type, colour and tone apply as to a sprite" do
  square([0, 0, 100], z: 1)
  color, tone = Color.new(0, 255, 0, 255), Tone.new
  tiled = plane(z: 2, opacity: 128, blend_type: 1, color: color, tone: tone)
  color.green = 0
  tone.red = 200
  assert_pixel [100, 128, 100], at: [0, 0], within: 1
  tiled.bitmap = nil
  assert_pixel [0, 0, 100], at: [0, 0]
end

test "a plane keeps the area that it was made with" do
  Graphics.resize_screen(100, 50)
  plane
  Graphics.resize_screen(544, 416)
  assert_pixels({ [99, 49] => WHITE, [100, 49] => BLACK, [99, 50] => BLACK })
end

test "zooms without a meaning, disposed bitmaps and uninitialised planes are harmless" do
  [0, 1e-44, Float::NAN].each { plane(zoom_x: _1, ox: 7) }
  plane.bitmap.dispose
  with(keep(Plane.allocate), viewport: nil, bitmap: solid(RED))
  assert_pixels({ [0, 0] => BLACK, [300, 200] => BLACK })
end

test "limits and errors" do
  tiled = plane(opacity: 300, blend_type: 7, zoom_y: 1.5)
  assert_equal [255, 7, 1.0, 1.5], [tiled.opacity, tiled.blend_type, tiled.zoom_x, tiled.zoom_y]
  assert_arity_error(2, 1) { Plane.new(nil, nil) }
  assert_raises(TypeError, "can't convert Color into Bitmap") { tiled.bitmap = Color.new }
  assert_raises(RGSSError, "can't dup Plane") { tiled.dup }
  tiled.dispose
  %i[bitmap color tone viewport ox].each { |getter| assert_raises(RGSSError, "disposed plane") { tiled.send(getter) } }
end
