# Text as games draw it: message windows a character at a time, menus measuring every item. Each figure is set against
# a plain operation timed in the same rounds.
SCRIPTS = {
  "Latin" => ["Liberation Sans", "The quick brown fox jumps over the lazy dog, and then it rests."],
  "CJK" => ["WenQuanYi Micro Hei", "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少勇者は旅に出た。魔王を倒すために仲間を集める。경기도에서 사람들이 모여 노래하고 춤을 춥니다"],
}.freeze
CALLS = 200

def page(face) = Bitmap.new(1600, 48).tap { _1.font = Font.new(face, 24) }

# An icon: a round figure with a soft edge, so that the blend has work at its rim.
def icon
  Bitmap.new(24, 24).tap do |bitmap|
    24.times { |x| 24.times { |y| bitmap.set_pixel(x, y, Color.new(200, 60, 20, [255 - ((x - 12)**2 + (y - 12)**2) * 2, 0].max)) } }
  end
end


def us(seconds) = format("%.2f us", seconds * 1e6)

canvas = Bitmap.new(1600, 48)
source = icon
piece = source.rect
nothing = -> { time(CALLS) {} }
blt = -> { time(CALLS) { |i| canvas.blt(i % 60 * 24, 0, source, piece) } }

SCRIPTS.each do |script, (face, text)|
  raise "no #{face} here" unless Font.exist?(face)
  line = text[0, 61]
  characters = line.chars
  bitmap = page(face)
  font = bitmap.font

  one = -> { time(CALLS) { |i| bitmap.draw_text(i % 60 * 24, 0, 48, 24, characters[i % 61]) } }
  whole = -> { time(CALLS / 20) { bitmap.draw_text(0, 0, 1600, 48, line) } }
  measure = -> { time(CALLS) { |i| bitmap.text_size(characters[i % 61]) } }
  bare = -> { time(CALLS) { font.size } }
  loop, blit, drawn, lined, measured, called = medians(nothing, blt, one, whole, measure, bare)

  row "one-character draw_text, #{script}, against a 24x24 blt", drawn / blit, at_most: 3, unit: "x",
      note: "#{us(drawn)} / #{us(blit)}"
  row "a 61-character line, #{script}, in 24x24 blts a character", lined / 61 / blit, at_most: 2, unit: "x",
      note: "#{us(lined)} a line"
  row "text_size of a character, #{script}, against font.size", measured / called, at_most: 6, unit: "x",
      note: "#{us(measured)} / #{us(called)}; #{((measured - loop) / (called - loop)).round(1)} x without the loop's #{us(loop)}"
end
