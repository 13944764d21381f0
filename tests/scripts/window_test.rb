load "./support/pictures.rb"

# Each pixel of this windowskin says where it is from: red is twice its x, and green twice its y. The back
# pattern is transparent but for its first row and column.
def from(x, y) = [2 * x, 2 * y, 255]

SKIN = Bitmap.new(128, 128)
[*0...128].product([*0...128]) { |x, y| SKIN.set_pixel(x, y, Color.new(*from(x, y))) }
SKIN.clear_rect(1, 65, 63, 63)

# At (10, 20), with an opaque back.
def window(width = 160, height = 96, **properties)
  with(keep(Window.new(10, 20, width, height)), windowskin: SKIN, back_opacity: 255, **properties)
end

# Shows only what lies on the panel.
def bare_window(**properties) = window(opacity: 0, **properties)

# Places are relative to the window.
def assert_window(expected, **options) = assert_pixels(expected.transform_keys { |x, y| [x + 10, y + 20] }, **options)

def assert_nothing_drawn(note = nil)
  assert_pixels 0.step(200, 4).to_a.product(0.step(130, 4).to_a).to_h { [_1, BLACK] }, note: note
end

test "the frame's corners are copied and its edges tiled" do
  window
  assert_window({ [0, 0] => from(64, 0), [15, 15] => from(79, 15), [159, 0] => from(127, 0), [144, 15] => from(112, 15),
                  [0, 95] => from(64, 63), [159, 95] => from(127, 63), [160, 95] => BLACK, [159, 96] => BLACK,
                  [16, 0] => from(80, 0), [49, 15] => from(81, 15), [143, 80] => from(111, 48),
                  [0, 16] => from(64, 16), [15, 49] => from(79, 17), [144, 79] => from(112, 47) })
end

test "the back is the stretched picture under the tiled pattern, inside the indent" do
  skin = keep(SKIN.dup).tap { _1.clear_rect(64, 0, 64, 64) }
  panel = window(132, 196, windowskin: skin)
  assert_window({ [1, 50] => BLACK, [2, 2] => from(0, 64), [66, 69] => from(0, 67), [69, 130] => from(3, 64),
                  [3, 3] => from(0, 0), [23, 33] => from(10, 10), [129, 193] => from(63, 63), [130, 194] => BLACK })
  panel.back_indent = 0
  assert_window({ [0, 0] => from(0, 64), [131, 195] => from(63, 63) })
  panel.back_indent = 66
  assert_nothing_drawn
end

test "each change of size composes anew and leaves the contents alone" do
  panel = window
  { [:width=, 100] => [100, 96], [:height=, 50] => [100, 50], [:move, 10, 20, 20, 20] => [20, 20] }.each do |call, (width, height)|
    panel.send(*call)
    assert_window({ [width - 1, height - 1] => from(127, 63), [width, 0] => BLACK, [0, height] => BLACK })
  end
  assert_equal Rect.new(0, 0, 144, 80), panel.contents.rect
end

test "only the back takes the tone, and opacity reaches only the back and the frame" do
  skin = solid([0, 0, 200], 128).tap { _1.clear_rect(64, 0, 16, 16) }
  tone = Tone.new
  panel = window(windowskin: skin, tone: tone, opacity: 128, back_opacity: 128, contents_opacity: 51)
  tone.red = 200
  panel.contents.fill_rect(20, 20, 1, 1, Color.new(0, 255, 0))
  assert_window({ [40, 40] => [50, 0, 50], [159, 0] => [0, 0, 100], [28, 28] => [40, 51, 40] }, within: 1)
end

test "openness scales the panel about its middle and hides the rest" do
  panel = window(windowskin: solid(BLUE, 128), contents: solid(RED, 300), pause: true, openness: 128, ox: 1, oy: 1)
  panel.cursor_rect.set(0, 0, 100, 100)
  assert_window({ [80, 22] => BLACK, [80, 24] => BLUE, [80, 48] => BLUE, [80, 71] => BLUE, [80, 73] => BLACK,
                  [80, 6] => BLACK, [80, 90] => BLACK })
  panel.openness = 0
  assert_nothing_drawn
  with(panel, openness: 255, visible: false)
  assert_nothing_drawn
end

test "the contents scroll inside the padding" do
  contents = solid(RED, 300).tap { _1.fill_rect(30, 40, 1, 1, Color.new(*GREEN)) }
  panel = bare_window(contents: contents, arrows_visible: false, padding: 12, padding_bottom: 4, ox: 30, oy: 40)
  assert_window({ [11, 12] => BLACK, [12, 11] => BLACK, [12, 12] => GREEN, [147, 91] => RED, [148, 91] => BLACK,
                  [147, 92] => BLACK })
  with(panel, ox: -5, oy: 290)
  assert_window({ [16, 12] => BLACK, [17, 12] => RED, [17, 21] => RED, [17, 22] => BLACK })
  [2**31 - 1, -2**31].each { |far| with(panel, ox: far, oy: 0) && assert_nothing_drawn(far) }
end

test "an arrow shows on each side where there is more to see" do
  arrows = { up: [[72, 4], from(88, 16)], left: [[4, 40], from(80, 24)], right: [[155, 55], from(111, 39)],
             down: [[87, 91], from(103, 47)] }
  panel = bare_window(contents: keep(Bitmap.new(300, 100)))
  { [0, 0] => %i[right down], [155, 19] => arrows.keys, [156, 20] => %i[up left], [2**31 - 1, 0] => %i[left down] }.each do |(ox, oy), shown|
    with(panel, ox: ox, oy: oy)
    assert_window arrows.to_h { |side, (place, color)| [place, shown.include?(side) ? color : BLACK] }, note: "ox #{ox}"
  end
end

test "the cursor is stretched in nine pieces, follows its Rect and scrolls, between panel and contents" do
  panel = window(ox: 2, oy: 3, arrows_visible: false, cursor_rect: rect = Rect.new(4, 5, 56, 20))
  panel.contents.fill_rect(34, 10, 1, 1, Color.new(*RED))
  assert_window({ [10, 10] => from(64, 64), [65, 10] => from(95, 64), [10, 29] => from(64, 95), [65, 29] => from(95, 95),
                  [16, 13] => from(69, 67), [16, 26] => from(69, 92), [13, 15] => from(67, 70), [62, 15] => from(92, 70),
                  [61, 25] => from(91, 90), [40, 15] => RED })
  panel.opacity = 0
  rect.width = 100
  assert_window({ [109, 29] => from(95, 95), [110, 29] => BLACK })
end

test "the cursor blinks and the pause sign turns, while the window is active" do
  skin = keep(SKIN.dup).tap { _1.fill_rect(64, 64, 32, 32, Color.new(*WHITE)) }
  panel = bare_window(windowskin: skin, pause: true, cursor_rect: Rect.new(0, 0, 8, 8))
  [[0, 255, 96, 64], [15, 135, 96, 64], [16, 127, 112, 64], [19, 103, 112, 64], [20, 95, 112, 64], [39, 247, 96, 80],
   [48, 191, 112, 80], [64, 127, 96, 64]].inject(0) do |done, (updates, alpha, *sign)|
    (updates - done).times { panel.update }
    assert_window({ [8, 8] => [alpha] * 3, [72, 80] => from(*sign) }, note: "after #{updates}")
    updates
  end
  with(panel, active: false, contents_opacity: 128)
  16.times { panel.update }
  assert_window({ [8, 8] => [63] * 3, [72, 80] => from(96, 64) })
end

test "all of a window keeps to its viewport and its z" do
  viewport = keep(Viewport.new(5, 5, 100, 200))
  window(viewport: viewport, z: 7, contents: solid(RED, 50), pause: true)
  square(GREEN, 1, viewport: viewport, x: 30, y: 40, z: 8)
  square(GREEN, 1, viewport: viewport, x: 10, y: 20, z: 6)
  assert_window({ [5, 5] => from(64, 0), [25, 25] => GREEN, [26, 25] => RED, [77, 85] => from(96, 64), [95, 5] => BLACK })
end

test "the pictures outlast their windowskin, however it goes" do
  panel = window(windowskin: SKIN.dup, pause: true)
  panel.windowskin = nil
  GC.start
  assert_window({ [0, 0] => from(64, 0), [72, 80] => from(96, 64) })
  panel.windowskin = SKIN.dup
  panel.windowskin.dispose
  assert_window({ [0, 0] => from(64, 0), [72, 80] => from(104, 48) })
  panel.cursor_rect.set(0, 0, 20, 20)
  panel.width = 150
  assert_nothing_drawn
end

test "sizes that are zero, negative or too large draw nothing and raise nothing" do
  [[0, 0], [-50, 96], [160, 0], [-2**31, -2**31]].each { |size| window(pause: true, ox: 1, oy: 1).move(10, 20, *size) }
  [[0, 20], [20, -20], [2**31 - 1, 2**31 - 1]].each { |size| bare_window.cursor_rect.set(0, 0, *size) }
  bare_window(contents: solid(RED, 300), padding: 90, arrows_visible: false)
  window(100_000, 100_000)
  assert_nothing_drawn
  assert_equal Rect.new(0, 0, 0, 4), window(10, 20).contents.rect
end

test "windows that are disposed, abandoned, or initialised twice or never" do
  panel = window.tap(&:dispose)
  with(keep(Window.allocate), windowskin: SKIN, viewport: nil, pause: true).update
  with_gc_stress { 2.times { with(Window.new(300, 0, 64, 64), windowskin: SKIN.dup).cursor_rect.set(0, 0, 9, 9) } }
  window(pause: true).send(:initialize, 10, 20, 50, 50)
  assert_nothing_drawn
  %i[update contents tone open?].each { |name| assert_raises(RGSSError, "disposed window") { panel.send(name) } }
  refute SKIN.disposed?
end

test "defaults, limits and errors" do
  panel = keep(Window.new)
  { width: 0, z: 100, padding: 8, back_opacity: 192, back_indent: 2, open?: true, active: true, pause: false,
    windowskin: nil, cursor_rect: Rect.new(0, 0, 0, 0) }.each { |name, value| assert_equal value, panel.send(name), name }
  assert_equal Font.default_size, panel.contents.font.size
  [[:openness, 300, 255], [:openness, -5, 0], [:back_indent, -1, 2], [:height, -10, 0], [:active, 1, false]]
    .each { |name, given, kept| assert_equal kept, with(panel, name => given).send(name), name }
  assert panel.close?
  assert_equal 12, with(panel, padding: 12).padding_bottom
  assert_raises(RGSSError, "invaild argument") { Window.new(0, 0, -1) }
  assert_arity_error(5, 4) { Window.new(1, 2, 3, 4, 5) }
  assert_raises(TypeError, "can't convert NilClass into Rect") { panel.cursor_rect = nil }
  assert_raises(RGSSError, "can't clone Window") { panel.clone }
end

test "after Graphics.__reset__ a window is gone until it is attached again" do
  panel = window
  Graphics.__reset__
  unpace_frames
  assert_nothing_drawn
  with(panel, viewport: nil, x: 11)
  assert_window({ [0, 0] => BLACK, [1, 0] => from(64, 0) })
end
