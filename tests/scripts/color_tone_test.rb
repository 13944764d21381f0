def parts(color) = [color.red, color.green, color.blue, color.is_a?(Tone) ? color.gray : color.alpha]

test "components are clamped, and the fourth has its default" do
  {
    Color.new => [0, 0, 0, 0],
    Color.new(300, -5, 128.9) => [255, 0, 128, 255],
    Color.new(1, 2, 3, 4).tap { _1.alpha = 999 } => [1, 2, 3, 255],
    Tone.new => [0, 0, 0, 0],
    Tone.new(300, -300, -68) => [255, -255, -68, 0],
    Tone.new(1, 2, 3, 300).tap { _1.gray = -5 } => [1, 2, 3, 0],
  }.each { |value, expected| assert_equal expected, parts(value) }
  assert_equal [*-255..255], (-255..255).map { Tone.new(_1, 0, 0).red }
  assert_equal "(10,20,30,40)", Color.new(10, 20, 30, 40).to_s
  assert_equal "(100.000002,0.000000,0.000000,0.000000)", Tone.new(100, 0, 0).to_s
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

test "marshal writes the short forms and reads both" do
  assert_equal [30, 20, 10, 40], Color.new(10, 20, 30, 40)._dump(0).bytes
  assert_equal [1.0, -1.0, 0.0, 1.0], Tone.new(255, -255, 0, 255)._dump(0).unpack("e*")
  {
    Marshal.load(Marshal.dump(Color.new(10, 0, 30, 40))) => [10, 0, 30, 40],
    Marshal.load(Marshal.dump(Tone.new(-10, 0, 30, 40))) => [-10, 0, 30, 40],
    Color._load([255.0, 128.9, 0.0, 64.5].pack("E*") + "more") => [255, 128, 0, 64],
    Tone._load([-300.0, Float::NAN, 17.0, 300.0].pack("E*")) => [-255, 0, 17, 255],
    Tone._load([Float::NAN, 9.0, -9.0, -9.0].pack("e*")) => [0, 255, -255, 0],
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
