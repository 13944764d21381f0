load "./support/pictures.rb"

def parts(color) = [color.red, color.green, color.blue, color.is_a?(Tone) ? color.gray : color.alpha]

test "components keep their fractions within their ranges, and the fourth has its default" do
  {
    Color.new => [0, 0, 0, 0],
    Color.new(300, -5, 128.9) => [255, 0, 128.9, 255],
    Color.new(1.5, 2.7, 3.2, 100.9) => [1.5, 2.7, 3.2, 100.9],
    Color.new(1, 2, 3, 4).tap { _1.alpha = 999.5 } => [1, 2, 3, 255],
    Color.new(255.5, -0.5, Float::NAN, Float::INFINITY) => [255, 0, 0, 255],
    Tone.new => [0, 0, 0, 0],
    Tone.new(300, -300, -68) => [255, -255, -68, 0],
    Tone.new(-255.25, 0.5, -0.5, -0.5) => [-255, 0.5, -0.5, 0],
    Tone.new(1, 2, 3, 300).tap { _1.gray = -5 } => [1, 2, 3, 0],
    Tone.new.tap { _1.red = (0 * 549 + 255) / 550.0 } => [255 / 550.0, 0, 0, 0],
  }.each { |value, expected| assert_equal expected, parts(value), value.inspect }
  assert_equal [*-255..255], (-255..255).map { Tone.new(_1, 0, 0).red }
  {
    Color.new(1, 0, 0) => Integer, Color.new(2**40, 0, 0) => Integer, Color._load("abcd") => Integer,
    Tone._load([1 / 255.0, 0, 0, 0].pack("e*")) => Integer, Color.new(1.0, 0, 0) => Float,
    Tone.new(0.5, 0, 0) => Float, Marshal.load(Marshal.dump(Tone.new(1, 0, 0))) => Float,
  }.each { |value, kind| assert_equal kind, value.red.class, value.inspect }
  assert_equal "(10,20,30,40)", Color.new(10.9, 20, 30, 40).to_s
  assert_equal "(100.000002,0.000000,0.000000,0.000000)", Tone.new(100, 0, 0).to_s
end

test "equality compares what a script sees, while drawing takes the whole parts" do
  refute Color.new(1.5, 2, 3) == Color.new(1, 2, 3)
  assert Color.new(1.5, 2, 3).eql?(Color.new(1, 2, 3).tap { _1.red += 0.5 })
  refute Tone.new(1.5, 2, 3) == Tone.new(1, 2, 3)
  bitmap = keep(Bitmap.new(2, 1))
  bitmap.fill_rect(0, 0, 1, 1, Color.new(10.9, 20.5, 30.1, 255.0))
  bitmap.set_pixel(1, 0, Color.new(0.99, 1.5, 2.5, 254.9))
  assert_equal [[10, 20, 30, 255], [0, 1, 2, 254]], [0, 1].map { pixel(bitmap, _1, 0) }
  bitmap.process_color { |colors| colors[1].red = 7.75 }
  assert_equal [7, 1, 2, 254], pixel(bitmap, 1, 0), "a pixel's own colour keeps whole numbers"
end

test "set takes numbers or its own kind" do
  color, tone = Color.new, Tone.new
  assert_same color, color.set(Color.new(1, 2, 3, 4))
  assert_equal nil, tone.set(Tone.new(1, 2, 3, 4))
  assert_equal [[1, 2, 3, 4]] * 2, [parts(color), parts(tone)]
  assert_raises(TypeError, "can't convert Tone into Color") { color.set(tone) }
  assert_raises(TypeError, "can't convert Rect into Tone") { tone.set(Rect.new) }
  [color, tone].each do |value|
    { 0 => 1, 2 => 3, 5 => 4 }.each { |given, bound| assert_arity_error(given, bound) { value.set(*[0] * given) } }
    assert_arity_error(1, 3) { value.class.new(1) }
    assert_raises(TypeError) { value.set(7) }
    assert_raises(TypeError) { value.set(9, "green", 9) }
    assert_equal [9, 2, 3, 4], parts(value), "the components before the failing one are written"
  end
end

test "a colour differs from a foreign object, but a tone raises" do
  assert Color.new(1, 2, 3).eql?(Color.new(1, 2, 3, 255))
  refute Color.new(1, 2, 3) == Color.new(1, 2, 3, 254)
  refute Color.new == Tone.new
  assert Tone.new(1, 2, 3) === Tone.new(1, 2, 3)
  refute Tone.new(1, 2, 3) == Tone.new(1, 2, 3, 4)
  assert_raises(TypeError, "can't convert Color into Tone") { Tone.new == Color.new }
end

test "copies are independent and checked" do
  original = Color.new(1, 2, 3, 4)
  original.dup.red = 9
  assert_equal [1, 2, 3, 4], parts(original.clone)
  assert_raises(TypeError, "wrong argument class") { original.send(:initialize_copy, Tone.new) }
  assert_raises(FrozenError) { Tone.new.freeze.send(:initialize_copy, Tone.new) }
end

test "what holds a colour or a tone keeps its fractions, copied or shared" do
  color, tone = Color.new(0.5, 1, 2.25, 3), Tone.new(-0.5, 1, 2.25, 3)
  viewport = keep(Viewport.new)
  holders = [keep(Sprite.new), viewport, keep(Plane.new), keep(Sprite.new(viewport))]
  holders.each { |holder| holder.color, holder.tone = color, tone }
  font = Font.new.tap { _1.color = color }
  Font.default_out_color, saved = color, Font.default_out_color
  copies = [*holders.map(&:color), font.color, Font.new.out_color, font.dup.color, Bitmap.new(1, 1).font.out_color]
  assert_equal [[0.5, 1, 2.25, 3]] * copies.size, copies.map { parts(_1) }
  refute copies.any? { _1.equal?(color) }, "colours are copied"
  assert holders.all? { _1.tone.equal?(tone) }, "tones are shared"
  window = keep(Window.new).tap { _1.tone = tone }
  assert_equal [-0.5, 1, 2.25, 3], parts(window.tone)
ensure
  Font.default_out_color = saved
end

test "marshal writes four doubles in script units, and reads the older short forms too" do
  assert_equal [10.0, 20.5, 30.0, 40.0], Color.new(10, 20.5, 30, 40)._dump(0).unpack("E*")
  assert_equal [255.0, -255.0, 0.25, 255.0], Tone.new(255, -255, 0.25, 255)._dump(0).unpack("E*")
  {
    Marshal.load(Marshal.dump(Color.new(10, 0.5, 30, 40))) => [10, 0.5, 30, 40],
    Marshal.load(Marshal.dump(Tone.new(-10.75, 0, 30, 40))) => [-10.75, 0, 30, 40],
    Color._load([30, 20, 10, 40].pack("C*")) => [10, 20, 30, 40],
    Color._load([255.0, 128.9, 300.0, 64.5].pack("E*") + "more") => [255, 128.9, 255, 64.5],
    Tone._load([100 / 255.0, -68 / 255.0, 1 / 255.0, 1.0].pack("e*")) => [100, -68, 1, 255],
    Tone._load([Float::NAN, 9.0, -9.0, -9.0].pack("e*")) => [0, 255, -255, 0],
    Tone._load([-300.0, Float::NAN, 17.5, 300.0].pack("E*")) => [-255, 0, 17.5, 255],
    Tone._load("x" * 20) => [0, 0, 0, 0],
  }.each { |value, expected| assert_equal expected, parts(value) }
  subclass = Class.new(Color)
  assert_equal subclass, subclass._load("abcd").class
  [[Color, 0], [Color, 3], [Color, 31], [Tone, 15]].each do |kind, size|
    assert_raises(RGSSError) { kind._load("x" * size) }
  end
end

test "everything holds while the collector runs at every step" do
  with_gc_stress do
    table = Table.new(2).tap { _1[1] = 7 }
    copy = Marshal.load(Marshal.dump([Color.new(1, 2, 3), Tone.new(4, 5, 6), Rect.new(7, 8, 9, 10), table]))
    assert_equal [Color.new(1, 2, 3), Tone.new(4, 5, 6), Rect.new(7, 8, 9, 10), 7], [*copy[0, 3], copy[3][1]]
    assert_equal ["", "ASCII-8BIT"], LVX.console_input.then { [_1, _1.encoding.name] }
  end
end
