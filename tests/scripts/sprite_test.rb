load "./support/pictures.rb"

GRAY = [100, 100, 100].freeze

# Red and green above blue and white, 4 by 4 pixels each.
def quarters(**properties) = sprite_of(bitmap_of(*[[RED] * 4 + [GREEN] * 4] * 4, *[[BLUE] * 4 + [WHITE] * 4] * 4), **properties)

test "blend types, opacity, tone, colour and flash follow their formulas" do
  square(GRAY, 300, z: -1)
  color = [200, 60, 20]
  cases = {
    {} => color,
    { opacity: 128 } => [150, 80, 60],
    { blend_type: 1 } => [255, 160, 120],
    { blend_type: 2, opacity: 128 } => [0, 70, 90],
    { blend_type: 7 } => color, # and after a subtractive sprite
    { tone: Tone.new(-50, 20, 255) } => [150, 80, 255],
    { tone: Tone.new(0, 0, 10, 255) } => [98, 98, 108],
    { color: Color.new(0, 0, 255, 51) } => [160, 48, 67],
    { color: Color.new(0, 0, 255), tone: Tone.new(40, 0, 0), opacity: 51 } => [88, 80, 131],
    { visible: 1 } => GRAY,
  }
  cases.each_key.with_index { |properties, i| square(color, x: 10 * i, **properties) }
  square(color, y: 10, color: Color.new(255, 0, 0)).flash(Color.new(0, 0, 255, 102), 4)
  square([*color, 128], x: 10, y: 10, color: Color.new(0, 255, 0))
  expected = cases.each_value.with_index.to_h { |result, i| [[10 * i, 0], result] }
  assert_pixels expected.merge([0, 10] => [153, 0, 102], [10, 10] => [50, 178, 50, 255]), within: 1
end

test "a flash keeps its colour while its strength falls, and one without colour hides the sprite" do
  {
    RED => [WHITE, [255, 191, 191], [255, 128, 128], [255, 64, 64], RED],
    BLACK => [WHITE, [191] * 3, [128] * 3, [64] * 3, BLACK],
    [0, 0, 255] => [[255, 0, 255], [191, 0, 255], [128, 0, 255], [64, 0, 255], BLUE],
  }.each do |color, frames|
    flashing, hidden = square(color), square(RED, x: 10)
    flashing.flash(Color.new(255, 255, 255).tap { _1.green = 0 if color == BLUE }, 4)
    hidden.flash(nil, 4)
    frames.each_with_index do |expected, i|
      assert_pixels({ [0, 0] => expected, [10, 0] => i < 4 ? BLACK : RED }, within: 1, note: "#{color} frame #{i}")
      [flashing, hidden].each(&:update)
    end
    dispose_kept
  end
end

test "a tone changed a little every frame, as the stock scripts change it, moves every frame" do
  sprite = square(BLACK, tone: Tone.new)
  target = Marshal.load(Marshal.dump(Tone.new(255, 255, 255))) # as the game's data holds it
  550.downto(1) do |d|
    tone = sprite.tone
    %i[red green blue].each { |name| tone.send("#{name}=", (tone.send(name) * (d - 1) + target.send(name)) / d) }
    frame = 550 - d + 1
    picture = Graphics.snap_to_bitmap
    assert_near [255 * frame / 550.0] * 3, pixel(picture, 0, 0).first(3), 1, "frame #{frame}"
    picture.dispose
  end
end

test "transforms work about the origin" do
  {
    { ox: 4, oy: 4 } => { [-4, -4] => RED, [3, 3] => WHITE, [-5, 0] => BLACK, [4, 0] => BLACK },
    { zoom_x: 2, zoom_y: 0.5 } => { [7, 1] => RED, [8, 1] => GREEN, [15, 3] => WHITE, [0, 4] => BLACK },
    { mirror: true } => { [0, 0] => GREEN, [7, 7] => BLUE, [-1, 0] => BLACK },
    { mirror: true, ox: 2 } => { [-2, 0] => GREEN, [5, 0] => RED, [6, 0] => BLACK },
    { angle: 90 } => { [0, -1] => RED, [0, -8] => GREEN, [7, -1] => BLUE, [0, 0] => BLACK },
    { shear_x: 2, oy: 4 } => { [-6, -4] => RED, [0, -4] => GREEN, [8, 3] => BLUE, [5, 3] => BLACK },
    { shear_y: 2 } => { [0, 2] => RED, [7, 21] => WHITE, [7, 13] => BLACK },
    { src_rect: Rect.new(4, 4, 8, 2) } => { [0, 0] => WHITE, [3, 1] => WHITE, [4, 0] => BLACK, [0, 2] => BLACK },
  }.each do |properties, expected|
    sprite = quarters(x: 50, y: 50, **properties)
    assert_pixels expected.transform_keys { |x, y| [50 + x, 50 + y] }, note: properties.inspect
    sprite.dispose
  end
end

test "the bush dims the bottom rows of the source rectangle" do
  square(WHITE, 96, bush_depth: 4, bush_opacity: 51, src_rect: Rect.new(0, 10, 8, 20))
  square(WHITE, 8, x: 10, bush_depth: 8, opacity: 128)
  assert_pixels({ [0, 15] => WHITE, [0, 16] => [51] * 3, [0, 19] => [51] * 3, [10, 0] => [64] * 3 }, within: 1)
end

test "the wave shifts each row by a sine, and moves by whole steps" do
  line = keep(Bitmap.new(21, 16)).tap { _1.fill_rect(10, 0, 1, 16, Color.new(*WHITE)) }
  sprite = sprite_of(line, wave_amp: 6, wave_length: 8, wave_phase: 20, wave_speed: 365)
  columns = -> { screen.then { |picture| (0...16).map { |y| (0...21).find { |x| pixel(picture, x, y)[0] == 255 } } } }
  expected = ->(angle) { (0...16).map { |y| 10 - (6 * Math.sin(((angle + (y + 0.5) * 45).to_i + 20) * Math::PI / 180)).round } }
  assert_equal expected[0], columns.call
  sprite.update
  assert_equal expected[45], columns.call
  with(sprite, wave_phase: 45, wave_length: 0).update
  assert_equal [4] * 16, columns.call, "without a length, every row moves alike"
  assert_equal 180, with(sprite, wave_amp: 1).wave_length
end

test "sprites are drawn by z, then by their own y, then by age" do
  square(RED, z: 1)
  square(GREEN)
  square(RED, x: 10, y: 1)
  square(GREEN, x: 10)
  square(GREEN, x: 20)
  square(RED, x: 20)
  square(RED, x: 30, y: 2)
  square(BLUE, y: 100).add_child(square(GREEN, x: 30, y: -96))
  assert_pixels [0, 10, 20, 30].to_h { [[_1, 5], RED] }
end

test "children compose with their parents, and become roots when those go" do
  parent = square(BLACK, x: 100, zoom_x: 2, opacity: 128, tone: Tone.new(0, 200, 0), color: Color.new(255, 0, 0))
  child = square(WHITE, x: 10, y: 20, opacity: 128, tone: Tone.new(0, 100, 0), color: Color.new(0, 0, 255))
  assert_same parent, parent.add_child(child)
  assert_pixels({ [109, 20] => BLACK, [110, 20] => [32, 64, 32], [125, 20] => [32, 64, 32] }, within: 1)
  parent.visible = false
  assert_pixel BLACK, at: [110, 20]
  parent.dispose
  assert_pixel [0, 50, 128], at: [10, 20], within: 1
  assert_same parent, child.parent
  child.dispose
end

test "the tree refuses loops and strangers, and stays in step with its arrays" do
  root, middle, leaf, other = Array.new(4) { keep(Sprite.new) }
  root.add_child(middle.add_child(leaf))
  [root, middle, leaf].each { |ancestor| assert_raises(RGSSError) { leaf.add_child(ancestor) } }
  assert_raises(TypeError, "can't convert Color into Sprite") { root.add_child(Color.new) }
  other.add_child(leaf).remove_child(leaf)
  assert_equal [[], [leaf], middle], [other.children, middle.children, leaf.parent]
  root.add_child(other).remove_child(middle)
  assert_equal [[other], nil], [root.children, middle.parent]
  leaf.dispose
  other.send(:initialize)
  assert_equal [[], []], [middle.children, root.children]
end

test "a tree may be as deep as a script likes" do
  chain = Array.new(30_000) { keep(Sprite.new) } << square(RED, x: 1)
  chain.each_cons(2) { |parent, child| parent.add_child(child) }
  chain[0].x = 9
  assert_pixels({ [9, 0] => BLACK, [10, 0] => RED })
end

test "properties convert, copy and share as documented" do
  sprite = with(keep(Sprite.new), z: 1.9, x: -2**31, opacity: 300, bush_opacity: -5, zoom_x: 3)
  assert_equal [1, -2**31, 255, 0, 3.0, 0], %i[z x opacity bush_opacity zoom_x width].map { sprite.send(_1) }
  old_rect = sprite.src_rect
  sprite.bitmap = solid(RED, 32, 48)
  assert_equal [Rect.new(0, 0, 32, 48), Rect.new], [sprite.src_rect, old_rect]
  assert_same sprite.src_rect, sprite.send(:src_rect=, Rect.new)
  assert_equal [32, 48], [sprite.width, sprite.height]

  color, tone = Color.new, Tone.new
  with(sprite, x: 0, zoom_x: 1, opacity: 255, color: color, tone: tone).src_rect.set(0, 0, 4, 4)
  color.set(0, 0, 255)
  tone.green = 255
  assert_pixels({ [3, 3] => [255, 255, 0], [4, 4] => BLACK })
  assert_raises(TypeError, "can't convert String into Bitmap") { sprite.bitmap = "hero" }
  assert_raises(RGSSError, "can't dup Sprite") { sprite.dup }
  assert_arity_error(2, 1) { Sprite.new(nil, nil) }
  assert_equal [2, 0.5, nil, nil], [2, 0.5, 2**40, "x"].map { sprite.set_effect_param("a", _1) }
end

test "a disposed sprite raises, even when an argument disposed it" do
  sprite = square(RED)
  assert_raises(RGSSError, "disposed sprite") { sprite.x = sly_integer(1) { sprite.dispose } }
  assert_raises(RGSSError, "disposed sprite") { sprite.viewport = "checked second" }
  assert_equal [Bitmap, Rect, Color, Tone, Array], %i[bitmap src_rect color tone children].map { sprite.send(_1).class }
  assert_pixel BLACK, at: [0, 0]
end

test "extreme values and half-made sprites draw harmlessly" do
  square(RED, zoom_x: Float::NAN)
  square(RED, angle: Float::INFINITY)
  square(RED, x: 2**31 - 1, ox: -2**31, src_rect: Rect.new(2**31 - 1, 0, 2**31 - 1, -9))
  square(RED, x: -20, wave_speed: -2**31, wave_length: -1).update
  square(RED).bitmap.dispose
  sprite_of(Bitmap.allocate).add_child(keep(Sprite.allocate))
  with(keep(Sprite.allocate), color: Color.new, viewport: keep(Viewport.allocate), bitmap: solid(RED)).update
  square(GREEN, x: 10)
  assert_pixels({ [0, 0] => BLACK, [10, 0] => GREEN })
end

test "the collector may take abandoned objects in any order, between frames" do
  survivor = square(GREEN, z: 9, src_rect: Rect.new(0, 0, 2, 2))
  30.times do |round|
    viewport = Viewport.new(0, 0, 9, 9).tap { _1.rect = Rect.new(0, 0, 8, 8) }
    20.times do
      parent = with(Sprite.new(viewport), bitmap: Bitmap.new(4, 4), tone: Tone.new)
      parent.add_child(with(Sprite.new, bitmap: Bitmap.new(4, 4))).set_effect_param("a", Bitmap.new(1, 1))
    end
    GC.start(immediate_sweep: false) if round % 3 == 0
    Graphics.update
  end
  GC.start
  assert_pixels({ [1, 1] => GREEN, [2, 2] => BLACK })
  assert_equal Rect.new(0, 0, 2, 2), survivor.src_rect
end
