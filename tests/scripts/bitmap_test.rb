load "./support/pictures.rb"

CLEAR = [0, 0, 0, 0].freeze
INK = Color.new(1, 2, 3, 4)
HUGE = 2**31 - 1

def reds(bitmap) = (0...bitmap.width * bitmap.height).map { bitmap.get_pixel(*_1.divmod(bitmap.width).reverse).red }

# Every method that needs pixels, with arguments that are in order.
def calls(other)
  rect = Rect.new(-1, -1, 9, 9)
  {
    width: [], height: [], rect: [], font: [], "font=": [Font.new], clear: [], blur: [], hue_change: [9],
    blt: [0, 0, other, rect], stretch_blt: [rect, other, rect], fill_rect: [rect, INK], clear_rect: [rect],
    gradient_fill_rect: [rect, INK, INK], get_pixel: [0, 0], set_pixel: [0, 0, INK], radial_blur: [9, 9],
    draw_text: [rect, "a"], draw_text_gradient: [rect, "a", INK, INK], text_size: ["a"], save_png: ["any.png"],
    process_color: [], dup: [],
  }
end

test "images come from the archive first, and then from disk" do
  {
    "Graphics/both" => [0, 255, 0, 128], "Graphics/图" => [10, 20, 30, 255], "Graphics/palette.png" => [0, 0, 255, 255],
    "Graphics/photo" => [128, 128, 128, 255],
  }.each do |name, color|
    bitmap = keep(Bitmap.new(name))
    assert_equal [Rect.new(0, 0, 100, 50), 24], [bitmap.rect, bitmap.font.size]
    assert_pixels({ [0, 0] => color, [99, 49] => color }, bitmap, note: name)
  end
  ["Graphics/none", "Graphics/broken", "Graphics/empty", "Graphics", ""].each do |name|
    assert_raises(Errno::ENOENT, /#{name}/) { Bitmap.new(name) }
  end
  assert_raises(RGSSError, "failed to create bitmap \nGraphics/坏%s") { Bitmap.new("Graphics/坏%s") }
  assert_raises(RGSSError, "failed to create bitmap") { Bitmap.new("Graphics/too_wide") }
end

test "save_png keeps every channel, and answers nil when it cannot write" do
  path = "存.png"
  bitmap = bitmap_of([[9, 8, 7, 6], RED, [1, 2, 3, 0]])
  assert_same path, bitmap.save_png(path)
  assert_pixels({ [0, 0] => [9, 8, 7, 6], [1, 0] => [*RED, 255], [2, 0] => [1, 2, 3, 0] }, keep(Bitmap.new(path)))
  assert_equal [nil, nil], [bitmap.save_png("no/such/folder.png"), bitmap.save_png("")]
end

test "each form of a drawing method reaches its operation" do
  source = bitmap_of([[10, 0, 0], [20, 0, 0]])
  black, red = Color.new(0, 0, 0), Color.new(200, 0, 0)
  [
    [[1, 1, 1, 1, 1, 1, 10, 20], :blt, 2, 1, source, source.rect],
    [[10, 1, 1, 1, 1, 1, 1, 1], :blt, -1, 0, source, source.rect, 128],
    [[10, 10, 20, 20] * 2, :stretch_blt, Rect.new(0, 0, 4, 2), source, source.rect, 999],
    [[20, 10, 1, 1, 1, 1, 1, 1], :stretch_blt, Rect.new(0, 0, 2, 1), source, Rect.new(1, 0, -2, 1)],
    [[1, 1, 1, 1, 1, 200, 200, 200], :fill_rect, 1, 1, HUGE, HUGE, red],
    [[200, 1, 1, 1, 1, 1, 1, 1], :fill_rect, Rect.new(-1, -1, 2, 2), red],
    [[1, 0, 0, 1, 1, 1, 1, 1], :clear_rect, 1, 0, 2, 1],
    [[0] * 8, :clear],
    [[0, 50, 100, 150] * 2, :gradient_fill_rect, 0, 0, 99, 2, black, red, 1],
    [[100, 1, 1, 1, 150, 1, 1, 1], :gradient_fill_rect, Rect.new(0, -2, 1, 99), black, red, true],
    [[1, 1, 1, 200, 1, 1, 1, 1], :set_pixel, 9, -9, red],
    [[0] * 8, :hue_change, 120],
    [[1] * 8, :change_tone, "anything", 2],
  ].each do |expected, method, *arguments|
    bitmap = bitmap_of(*[[[1, 0, 0]] * 4] * 2)
    assert_equal [nil, expected], [bitmap.send(method, *arguments), reds(bitmap)], "#{method} #{arguments}"
  end
  assert_pixels({ [-5, 3] => [10, 0, 0], [HUGE, 0] => [20, 0, 0] }, source)
  assert_equal [0] * 6, reds(keep(Bitmap.new(3, 2)))
end

test "every change reaches the screen, also after the bitmap was shown" do
  bitmap, green = solid(RED, 64), solid(GREEN)
  sprite_of(bitmap)
  blue = Color.new(*BLUE)
  [
    [[60, 61], GREEN, -> { bitmap.blt(58, 58, green, green.rect) }],
    [[1, 63], BLUE, -> { [[1, 999], [40, 2]].each { bitmap.set_pixel(*_1, blue) } }],
    [[30, 30], GREEN, -> { bitmap.hue_change(120) }],
    [[30, 30], BLACK, -> { bitmap.clear }],
    [[9, 0], BLUE, -> { bitmap.gradient_fill_rect(9, 0, 1, 64, blue, INK) }],
    [[9, 9], [0, 0, 170], -> { bitmap.blur }],
    [[2, 1], BLUE, -> { bitmap.process_color { _1[66] = blue } }],
  ].each do |place, color, change|
    screen
    change.call
    assert_pixel color, at: place, within: 1
  end
end

test "a copy has its own pixels and the same font" do
  original = solid(RED, 5, 3)
  copy = keep(original.dup)
  original.clear
  assert_pixel [*RED, 255], at: [4, 2], of: copy
  assert_same original.font, copy.font
  assert_raises(TypeError, "wrong argument class") { copy.send(:initialize_copy, INK) }
end

test "arguments are counted by form and checked by class" do
  bitmap = solid(RED)
  rect = bitmap.rect
  {
    [:blt, 0] => [4, 5], [:stretch_blt, rect] => [3, 4], [:fill_rect, rect] => [2, 2], [:fill_rect, 0] => [5, 5],
    [:clear_rect, 0] => [4, 4], [:gradient_fill_rect, rect] => [3, 4], [:gradient_fill_rect, 0] => [6, 7],
    [:draw_text, rect] => [2, 3], [:draw_text, 0] => [5, 6], [:draw_text_gradient, 0] => [7, 8],
  }.each do |(method, first), (least, most)|
    { least - 1 => least, most + 1 => most }.each do |given, bound|
      assert_arity_error(given, bound) { bitmap.send(method, *[first] * given) }
    end
  end
  assert_arity_error(0, 5) { bitmap.fill_rect }
  assert_raises(TypeError, "can't convert Rect into Bitmap") { bitmap.blt(0, 0, rect, rect) }
  assert_raises(TypeError, "can't convert Tone into Color") { bitmap.draw_text_gradient(rect, "a", INK, Tone.new) }
  assert_raises(TypeError) { Bitmap.new(7) }
  assert_equal RGSSError, D3DError.superclass
end

test "a disposed bitmap raises, as receiver, as source, and when an argument disposes it" do
  live, dead = solid(RED), solid(RED)
  assert_equal [nil, nil, true, nil], [dead.dispose, dead.dispose, dead.disposed?, dead.change_tone]
  calls(live).each { |method, arguments| assert_raises(RGSSError, "disposed bitmap") { dead.send(method, *arguments) {} } }
  assert_raises(RGSSError, "disposed bitmap") { live.blt(0, 0, dead, live.rect) }
  source = solid(RED)
  assert_raises(RGSSError, "disposed bitmap") { live.blt(0, 0, source, live.rect, sly_integer(9) { source.dispose }) }
  assert_raises(RGSSError, "disposed bitmap") { live.fill_rect(0, 0, 1, sly_integer(9) { live.dispose }, INK) }
end

test "a bitmap without pixels is harmless, and one too large raises" do
  full = solid(RED)
  [Bitmap.allocate, Bitmap.new(0, 5), Bitmap.new(5, -HUGE)].each do |empty|
    calls(full).each { |method, arguments| empty.send(method, *arguments) { assert_equal 0, _1.size } }
    full.stretch_blt(full.rect, empty, full.rect)
    assert_pixel CLEAR, at: [0, 0], of: empty
  end
  [[HUGE, HUGE], [1, 100_000]].each do |size|
    assert_raises(RGSSError, "failed to create bitmap") { full.send(:initialize, *size) }
  end
  assert_equal [255] * 64, reds(full)
  assert_equal [0] * 2, reds(full.send(:initialize, 2, 1))
end

test "a color array reads and writes the pixels in reading order" do
  bitmap = bitmap_of([[1, 0, 0], [2, 0, 0], [3, 0, 0]], [[4, 0, 0], [5, 0, 0], [6, 0, 0]])
  original = "." * 100
  bytes = original.dup
  result = bitmap.process_color do |colors|
    assert_equal 6, colors.size
    colors[0] = colors[5]
    colors[3].red = 40
    colors.save_data(bytes, 4)
  end
  assert_equal [nil, [6, 2, 3, 40, 5, 6]], [result, reds(bitmap)]
  assert_equal [0, 0, 3, 255, 0, 0, 40, 255, 46], bytes.bytes[8, 9]
  assert_equal ["." * 100, false], [original, bytes.ascii_only?], "the string that shared its bytes"
  bitmap.process_color.each { _1.load_data("abcd" * 6, 5) }
  assert_equal [99, 99, 99, 99, 99, 6], reds(bitmap)
end

test "a color array checks what it is given" do
  solid(RED, 2).process_color do |colors|
    [-1, 4].each do |index|
      assert_raises(RGSSError, "index out of range") { colors[index] }
      assert_raises(RGSSError, "index out of range") { colors[index] = INK }
    end
    %i[save_data load_data].product([[99, 5], [99, -1], [15, 4], [99, 2**30]]) do |method, (size, count)|
      assert_raises(RGSSError, "count out of range") { colors.send(method, "." * size, count) }
    end
    assert_raises(FrozenError) { colors.save_data("....".freeze, 1) }
    assert_raises(TypeError) { colors[0] = Tone.new }
    assert_raises(TypeError) { colors[nil] }
    assert_raises(RGSSError, "cannot copy built-in classes") { colors.dup }
  end
  assert_raises(RGSSError, "cannot create built-in classes") { ColorArray.new }
  assert_raises(RGSSError) { ColorArray.allocate[0] }
end

test "a color array and its views end with the block, however that ends" do
  bitmap = solid(RED)
  kept = []
  take = ->(colors) { kept << [colors, colors[0]] }
  bitmap.process_color(&take)
  bitmap.process_color { break take[_1] }
  catch(:out) { bitmap.process_color { throw :out, take[_1] } }
  assert_raises(RuntimeError) { bitmap.process_color { take[_1] && raise } }
  assert_equal 4, kept.size
  kept.each do |colors, view|
    assert_raises(RGSSError) { colors[0] }
    assert_raises(RGSSError) { view.red = 1 }
  end
  bitmap.process_color { bitmap.font.out_color = _1[0] }
  assert_equal Color.new(*RED), bitmap.font.dup.out_color, "a font keeps the value"
end

test "the block of process_color may draw, show, resize and dispose the bitmap" do
  bitmap = solid(RED)
  sprite_of(bitmap)
  bitmap.process_color do |colors|
    view = colors[63]
    bitmap.fill_rect(bitmap.rect, Color.new(*GREEN))
    bitmap.process_color { assert_equal 255, _1[63].green }
    assert_pixel GREEN, at: [7, 7]
    view.blue = 255
    assert_pixel [0, 255, 255], at: [7, 7]
    bitmap.send(:initialize, 2, 2)
    assert_raises(RGSSError, "index out of range") { view.red }
    bitmap.dispose
    assert_raises(RGSSError, "disposed bitmap") { colors[0] }
  end
end

__END__
image = lambda do |color, format, size = "100x50"|
  Open3.capture2("convert", "-size", size, "xc:#{color}", "#{format}:-", binmode: true).first
end
too_wide = ["BM", 0, 0, 54, 40, 100_000, 1, 1, 24].pack("a2V6v2").ljust(54 + 300_000, "\0")
stage.pack("Graphics/both.png" => image["#00FF0080", "png32"], "Graphics/坏%s.png" => "no image")
{
  "both.png" => image["red", "png32"], "图.bmp" => image["#0A141E", "bmp3"], "palette.png" => image["blue", "png8"],
  "photo.jpg" => image["#808080", "jpg"], "broken.png" => image["red", "png32"][0, 60], "empty.png" => "",
  "too_wide.bmp" => too_wide,
}.each { |name, bytes| stage.write("Graphics/#{name}", bytes) }
