load "./support/pictures.rb"

def viewport_at(*rect, **properties) = with(keep(Viewport.new(*rect)), **properties)

def filled_viewport(color, *rect, **properties) = viewport_at(*rect, **properties).tap { square(color, 200, viewport: _1) }

test "sprites are moved, scrolled and clipped by their viewport" do
  filled_viewport(RED, -20, 10, 100, 10)
  square(GREEN, viewport: viewport_at(200, 100, 50, 50, ox: 4, oy: -10))
  filled_viewport(BLUE, 0, 50, -5, 10)
  filled_viewport(BLUE, 0, 70, 10, 10, visible: false)
  assert_pixels({
    [0, 10] => RED, [79, 19] => RED, [80, 10] => BLACK, [0, 9] => BLACK, [0, 20] => BLACK,
    [200, 110] => GREEN, [203, 117] => GREEN, [199, 110] => BLACK, [204, 110] => BLACK, [200, 109] => BLACK,
    [0, 50] => BLACK, [0, 70] => BLACK
  })
end

test "a viewport is one picture, with its own tone, colour and flash" do
  square([100, 100, 100], 300, z: -1)
  filled_viewport([200, 0, 0, 128], 0, 0, 8, 8, tone: Tone.new(0, 100, 0))
  viewport_at(10, 0, 8, 8, color: Color.new(255, 0, 0, 128))
  viewport_at(20, 0, 8, 8, color: Color.new(255, 0, 0, 128)).flash(Color.new(255, 0, 51), 9)
  assert_pixels({
    [0, 0] => [150, 100, 50, 255], [8, 0] => [100] * 3, [10, 0] => [178, 50, 50], [17, 7] => [178, 50, 50],
    [18, 7] => [100] * 3, [20, 0] => [255, 0, 51]
  }, within: 1)
end

test "a viewport's flash keeps its colour while its strength falls" do
  viewport = filled_viewport(BLACK, 0, 0, 8, 8)
  viewport.flash(Color.new(255, 0, 255), 4)
  [255, 191, 127, 63, 0].each do |level|
    assert_pixel [level, 0, level], at: [0, 0], within: 1
    viewport.update
  end
end

test "a flash without colour fades the viewport back in" do
  viewport = filled_viewport(WHITE, 0, 0, 8, 8)
  viewport.flash(Color.new, 4)
  [0, 63, 127, 191, 255].each do |level|
    assert_pixel [level] * 3, at: [0, 0], within: 1
    viewport.update
  end
  assert_raises(TypeError, "can't convert NilClass into Color") { viewport.flash(nil, 10) }
end

test "viewports and screen sprites interleave, and tied viewports keep their last order" do
  first, = filled_viewport(RED, 0, 0, 30, 8), filled_viewport(GREEN, 0, 0, 30, 8)
  square(BLUE, x: 10)
  square(BLUE, x: 20, y: -1)
  assert_pixels({ [0, 0] => GREEN, [10, 0] => BLUE, [20, 0] => GREEN })
  first.z = 10
  assert_pixels({ [0, 0] => RED, [10, 0] => RED })
  first.z = 0
  assert_pixel RED, at: [0, 0]
end

test "a fast layer gives its sprites one blend type, but leaves each its own tone" do
  viewport = viewport_at
  square([100, 100, 100], 100, viewport: viewport)
  [[5, 0], [5, 50], [6, 0], [6, 0]].each_with_index do |(z, green), i|
    square([50, 0, 0], x: 10 * i, z: z, tone: Tone.new(0, green, 0), effect_name: z == 5 ? "ColorFill" : "", viewport: viewport)
  end
  assert_equal [5, 6], [viewport.add_fast_layer(5, 1), viewport.add_fast_layer(6, 2)]
  # The third sprite ends the first layer, and so is drawn on its own.
  assert_pixels({ [0, 0] => [150, 100, 100], [10, 0] => [150, 150, 100], [20, 0] => [50, 0, 0], [30, 0] => [50, 100, 100] })
  viewport.remove_fast_layer(6)
  assert_pixel [50, 0, 0], at: [30, 0]
  viewport.clear_fast_layers
  assert_pixel WHITE, at: [0, 0]
end

test "the first rectangle is copied, an assigned one shared" do
  rect = Rect.new(0, 0, 8, 8)
  viewport = filled_viewport(RED, rect)
  rect.x = 20
  assert_pixels({ [0, 0] => RED, [20, 0] => BLACK })
  viewport.rect = rect
  rect.y = 20
  assert_pixels({ [0, 0] => BLACK, [20, 20] => RED })
  assert_equal Rect.new(0, 0, 544, 416), viewport_at.rect
  assert_raises(TypeError, "wrong argument") { Viewport.new(1, 2) }
end

test "a snapshot holds what is under the rectangle, and a PNG the whole target" do
  viewport = viewport_at(-2, 30, 20, 10)
  square(RED, viewport: viewport)
  snapshot = keep(viewport.snap_to_bitmap)
  assert_equal [20, 10], [snapshot.width, snapshot.height]
  assert_pixels({ [1, 0] => [0] * 4, [2, 0] => [*RED, 255], [7, 7] => [*RED, 255], [8, 8] => [0] * 4 }, snapshot)
  assert_equal ["图.png", nil], [viewport.save_png("图.png"), viewport.save_png("no/such/folder.png")]
  assert_pixels({ [0, 29] => [0] * 4, [0, 30] => [*RED, 255], [543, 415] => [0] * 4 }, keep(Bitmap.new("图")))
  # Only the rectangle is cleared each frame, but what it covered before is cleared once it moves away.
  viewport.rect.set(100, 200, 20, 10)
  Graphics.update
  viewport.save_png("moved.png")
  assert_pixels({ [0, 30] => [0] * 4, [100, 200] => [*RED, 255] }, keep(Bitmap.new("moved")))
  assert_equal 0, keep(viewport_at(0, 0, 0, -4).snap_to_bitmap).width
end

test "viewports side by side each show, snap and save only their own picture, sampled at points or not" do
  [0, 1].each do |filter|
    Graphics.filter = filter
    left = filled_viewport(RED, 0, 0, 10, 10)
    right = filled_viewport(GREEN, 10, 0, 10, 10, tone: Tone.new(0, -155, 0))
    above = filled_viewport(BLUE, 5, 5, 10, 10)
    note = "filter #{filter}"
    assert_pixels({ [9, 0] => RED, [10, 0] => [0, 100, 0], [19, 4] => [0, 100, 0], [20, 0] => BLACK, [4, 4] => RED,
                    [5, 5] => BLUE, [14, 14] => BLUE, [15, 9] => [0, 100, 0], [15, 10] => BLACK }, note: note)
    snapshot = keep(left.snap_to_bitmap)
    assert_pixels({ [0, 0] => [*RED, 255], [9, 9] => [*RED, 255] }, snapshot, note: note)
    left.save_png("left.png")
    assert_pixels({ [9, 9] => [*RED, 255], [10, 0] => [0] * 4, [10, 9] => [0] * 4 }, keep(Bitmap.new("left")), note: note)
    above.save_png("above.png")
    assert_pixels({ [4, 4] => [0] * 4, [5, 5] => [*BLUE, 255], [14, 14] => [*BLUE, 255], [15, 14] => [0] * 4 },
                  keep(Bitmap.new("above")), note: note)
    assert_pixels({ [0, 0] => [*BLUE, 255], [9, 9] => [*BLUE, 255] }, keep(above.snap_to_bitmap), note: note)
    right.rect.x = 2
    assert_pixels({ [0, 0] => RED, [2, 0] => [0, 100, 0], [11, 0] => [0, 100, 0], [12, 0] => BLACK }, note: note)
    [left, right, above].each(&:dispose)
  end
end

test "the sprites of a disposed viewport are drawn nowhere until they move" do
  viewport = viewport_at
  sprite = square(RED, viewport: viewport)
  viewport.dispose
  assert_pixel BLACK, at: [0, 0]
  assert_raises(RGSSError, "disposed viewport") { viewport.rect }
  assert_equal [Color.new, Tone.new], [viewport.color, viewport.tone]
  sprite.viewport = nil
  assert_pixel RED, at: [0, 0]
end
