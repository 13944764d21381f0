load "./support/pictures.rb"

PRIVATE_FACE = "Gamemakers Mono"
CJK_FACE = "WenQuanYi Micro Hei"
BLOCK = "\u2588" # as wide as its advance, and one em down from the top of the line

SETTINGS = %i[name size bold italic outline shadow pixel color out_color].freeze
DEFAULTS = SETTINGS.to_h { [_1, Font.send("default_#{_1}")] }
teardown { DEFAULTS.each { |setting, value| Font.send("default_#{setting}=", value) } }

def settings(font) = SETTINGS.map { font.send(_1) }

# At this size the private font has an em of 33 pixels, advances of 20 and a line of 37.
def page(**font)
  keep(Bitmap.new(160, 60)).tap { with(_1.font, name: PRIVATE_FACE, size: 38, outline: false, **font) }
end

def bytes(bitmap) = ("\0".b * (bitmap.width * bitmap.height * 4)).tap { |data| bitmap.process_color { _1.save_data(data, _1.size) } }

def alphas(bitmap) = bytes(bitmap).unpack("V*").map { _1 >> 24 }

# The first and last column, and the first and last row, that are more than half covered.
def ink_box(bitmap)
  inked = alphas(bitmap).each_with_index.filter_map { |alpha, index| index.divmod(bitmap.width) if alpha > 127 }
  inked.transpose.reverse.flat_map(&:minmax)
end

def written(text, **font) = page(**font).tap { _1.draw_text(_1.rect, text) }

test "a new font takes the class defaults, as copies" do
  assert_equal [%w[黑体 宋体 Arial].map(&:b), 24, false, false, true, false, false, Color.new(255, 255, 255), Color.new(0, 0, 0, 128)],
               settings(Font.new)
  assert_equal ["ASCII-8BIT"], Font.new.name.map { _1.encoding.name }.uniq, "binary, as the runtime makes Strings"
  color = Color.new(1, 2, 3)
  with(Font, default_name: [PRIVATE_FACE], default_size: 200, default_bold: true, default_italic: 1, default_outline: nil,
             default_shadow: true, default_pixel: true, default_color: color, default_out_color: color)
  color.red = 9
  fonts = [Font.new, keep(Bitmap.new(1, 1)).font, screen.font]
  color.red = 50
  fonts.each do |font|
    assert_equal [PRIVATE_FACE, 96, true, false, false, true, true, *[Color.new(9, 2, 3)] * 2], settings(font)
  end
  assert_equal 200, Font.default_size
  assert_equal [["x"], 6, nil], [*settings(Font.new(["x"], 2))[0, 2], Font.new(nil).name]
end

test "a font copies its colour and shares its outline colour; a copy shares neither" do
  color = Color.new(1, 2, 3)
  font = with(Font.new(%w[a b], 30), bold: true, pixel: true, color: color, out_color: color)
  bitmap = page
  copies = with_gc_stress { [font.dup, bitmap.send(:font=, font)] }
  color.red = 9
  font.name[0] << "!"
  assert_equal [1, 9], [font.color.red, font.out_color.red]
  assert_same copies.last, bitmap.font
  copies.each do |copy|
    assert_equal [%w[a b], 30, true, false, true, false, true, *[Color.new(1, 2, 3)] * 2], settings(copy)
  end
end

test "bad names and colours raise and change nothing" do
  font = Font.new
  before = settings(font)
  assert_raises(TypeError, "wrong argument type") { font.name = 7 }
  assert_raises(TypeError) { Font.default_name = ["Arial", 7] }
  [Tone.new, Rect.new, nil].product([[font, :color=], [font, :out_color=], [Font, :default_color=]]) do |value, (to, setter)|
    assert_raises(TypeError) { to.send(setter, value) }
  end
  assert_equal [before] * 2, [settings(font), settings(Font.new)]
  assert_raises(TypeError, "wrong argument type") { Font.allocate.dup }
  Font.default_name = []
  assert_raises(RGSSError, "empty name") { Bitmap.new(1, 1) }
end

test "the first installed name gives the face, and private fonts count" do
  assert_equal [true, true, false, false], [PRIVATE_FACE, CJK_FACE, "No such face", ""].map { Font.exist?(_1) }
  width = ->(name) { page(name: name).text_size("iiii").width }
  Font.default_name = CJK_FACE
  assert width["No such face"] < 60
  assert_equal 80, width[["", "No such face", "x" * 500, PRIVATE_FACE, CJK_FACE]]
  [PRIVATE_FACE, "No such face"].each { Font.default_name = _1 }
  assert_equal [80, 80], [width["No such face"], width[nil]]
end

test "text is measured as its to_s, on one line" do
  { "" => [0, 0], 1234 => [80, 37], "a b" => [60, 37], "ab\0cd" => [40, 37] }.each do |text, size|
    assert_equal Rect.new(0, 0, *size), page.text_size(text)
  end
  assert_equal 37, page.text_size("a\nb\xFF😀").height
end

test "text is aligned and centred; squeezing narrows the glyphs but not their advances" do
  {
    [0, 0, 160, 60, 0] => [0, 39, 11, 44],
    [0, 5, 160, 10, 1] => [59, 98, 5, 38],
    [-10, 0, 160, 38, 2] => [108, 147, 0, 33],
    [30, 0, 10, 38, 0] => [30, 61, 0, 33],
  }.each do |(*box, alignment), expected|
    assert_near expected, ink_box(page.tap { _1.draw_text(*box, BLOCK * 2, alignment) }), 1, box
  end
  far = [-2**31, 2**31 - 1]
  assert_equal [0], page.tap { |bitmap| far.product(far) { |a, b| bitmap.draw_text(a, a, b, b, "far", 0) } }.then { alphas(_1).uniq }
end

test "colour, outline, shadow and gradient are drawn, and reach the screen outside the box" do
  bitmap = page(color: Color.new(*RED), out_color: Color.new(*GREEN), outline: true, pixel: true)
  left, right, top, bottom = ink_box(page(pixel: true).tap { _1.draw_text(10, 10, 40, 1, BLOCK) })
  square(WHITE, 160)
  sprite_of(bitmap)
  screen
  bitmap.draw_text(10, 10, 40, 1, BLOCK)
  assert_pixels({ [left - 1, 30] => GREEN, [left, bottom] => RED, [right, bottom + 1] => GREEN, [right + 1, bottom + 1] => WHITE })
  bitmap.font.shadow = true
  bitmap.draw_text_gradient(Rect.new(10, 10, 40, 1), BLOCK, Color.new(*BLUE), Color.new(*RED))
  assert_pixels({ [15, top] => BLUE, [15, bottom] => RED, [right + 1, bottom + 1] => BLACK })
end

test "every style and every CJK character has its own glyphs" do
  assert_equal [0, 255], alphas(written("Sg", pixel: true)).uniq.sort
  assert alphas(written("Sg")).uniq.size > 8, "antialiased"
  pages = [{}, { bold: true }, { italic: true }, { size: 96 }].map { written("Sg", **_1) }
  pages += %w[汉 字 あ 한].map { written(_1, name: CJK_FACE) }
  assert_equal pages.size, pages.map { bytes(_1) }.uniq.size
end

test "text drawn from kept glyphs, and after they were let go, is drawn as the first time" do
  cases = [
    [{ size: 29 }, [0, 0, 160, 60], "Sg", 0],
    [{ size: 31, outline: true, shadow: true }, [-7, -4, 100, 30], "gS", 1],
    [{ size: 33, pixel: true, outline: true, color: Color.new(*RED, 128) }, [120, 30, 60, 40], "Sg", 2],
    [{ size: 20, name: CJK_FACE }, [0, 0, 40, 60], "汉字あ", 0],
    [{ size: 35, bold: true, italic: true }, [0, 10, 160, 20], "Sg", 3],
  ]
  draw = ->((font, box, text, alignment)) { bytes(page(**font).tap { _1.draw_text(*box, text, alignment) }) }
  first = cases.map(&draw)
  assert_equal cases.size, first.uniq.size
  assert_equal first, cases.reverse.map(&draw).reverse, "kept"
  (6..30).each { |size| page(size: size).text_size("Sg") }
  assert_equal first, cases.map(&draw), "let go"
end

__END__
# An installed font under another name of the same length, so that only the game's folder can supply it.
font = File.binread("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf")
%w[UTF-8 UTF-16BE].each { font.gsub!("Liberation".encode(_1).b, "Gamemakers".encode(_1).b) }
stage.write("Fonts/private.ttf", font)
