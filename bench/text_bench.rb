# Text as games draw it: message windows a character at a time, each into a cleared place, and menus measuring every
# item. Each figure is set against a plain operation timed in the same rounds.
SCRIPTS = {
  "Latin" => ["Liberation Sans", "The quick brown fox jumps over the lazy dog, and then it rests."],
  "CJK" => ["WenQuanYi Micro Hei", "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少勇者は旅に出た。魔王を倒すために仲間を集める。경기도에서 사람들이 모여 노래하고 춤을 춥니다"],
}.freeze
CALLS = 200
COLUMNS = 66 # of 24 pixels, and as many rows as there are calls

def page = Bitmap.new(COLUMNS * 24, CALLS / COLUMNS * 24 + 24)
def slot(call) = [call % COLUMNS * 24, call / COLUMNS * 24]

# Times the calls that the block makes with their index, each into a place of the page that no call has drawn into.
def fresh(page, calls, &block)
  page.clear
  time(calls, &block)
end

# An icon: a round figure with a soft edge, so that the blend has work at its rim.
def icon
  Bitmap.new(24, 24).tap do |bitmap|
    24.times { |x| 24.times { |y| bitmap.set_pixel(x, y, Color.new(200, 60, 20, [255 - ((x - 12)**2 + (y - 12)**2) * 2, 0].max)) } }
  end
end

def us(seconds) = format("%.2f us", seconds * 1e6)

canvas = page
source = icon
piece = source.rect
nothing = -> { time(CALLS) {} }
blt = -> { fresh(canvas, CALLS) { |i| canvas.blt(*slot(i), source, piece) } }

SCRIPTS.each do |script, (face, text)|
  raise "no #{face} here" unless Font.exist?(face)
  line = text[0, 61]
  characters = line.chars
  bitmap = page.tap { _1.font = Font.new(face, 24) }
  font = bitmap.font

  one = -> { fresh(bitmap, CALLS) { |i| bitmap.draw_text(*slot(i), 48, 24, characters[i % 61]) } }
  whole = -> { fresh(bitmap, CALLS / COLUMNS) { |i| bitmap.draw_text(0, i * 24, bitmap.width, 24, line) } }
  measure = -> { time(CALLS) { |i| bitmap.text_size(characters[i % 61]) } }
  bare = -> { time(CALLS) { font.size } }
  loop, blit, drawn, lined, measured, called = medians(nothing, blt, one, whole, measure, bare)

  row "one-character draw_text, #{script}, against a 24x24 blt", ratio(drawn, blit), at_most: 3, unit: "x",
      note: "#{us(drawn)} / #{us(blit)}"
  row "a 61-character line, #{script}, in 24x24 blts a character", ratio(lined / 61, blit), at_most: 2, unit: "x",
      note: "#{us(lined)} a line"
  row "text_size of a character, #{script}, against font.size", measured / called, at_most: 6, unit: "x",
      note: "#{us(measured)} / #{us(called)}; #{((measured - loop) / (called - loop)).round(1)} x without the loop's #{us(loop)}"
end

# Every character is new, so each one is rendered and kept, until the cache's bound makes room by letting the oldest go.
def draw_new_characters(bitmap, first, count)
  (first...first + count).each_slice(50) { |codes| bitmap.draw_text(0, 0, bitmap.width, 24, codes.pack("U*")) }
end

bitmap = page.tap { _1.font = Font.new(SCRIPTS["CJK"][0], 24) }
filled = growth(:memory) { draw_new_characters(bitmap, 0x4E00, 10_000) }
more = growth(:memory) { draw_new_characters(bitmap, 0x4E00 + 10_000, 10_000) }
row "memory taken by 10,000 new characters, the cache holding 4 MB", filled / 1024, at_most: 5 * 1024, unit: "KB"
row "memory taken by 10,000 more", more / 1024, at_most: 256, unit: "KB"
