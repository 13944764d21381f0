WIDTH = 544
HEIGHT = 416

# Random colours, with the alpha that the block gives for each place.
def pixels
  Array.new(WIDTH * HEIGHT) { |i| yield(i % WIDTH, i / WIDTH) << 24 | rand(1 << 24) }.pack("V*")
end

def load_pixels(bitmap, bytes) = bitmap.tap { bitmap.process_color { _1.load_data(bytes, _1.size) } }

def pixels_of(bitmap) = ("\0".b * (WIDTH * HEIGHT * 4)).tap { |bytes| bitmap.process_color { _1.save_data(bytes, _1.size) } }

def blt_row(what, over, under, at_least:)
  source = load_pixels(Bitmap.new(WIDTH, HEIGHT), over)
  target = Bitmap.new(WIDTH, HEIGHT)
  expected = nil
  ours, plain = medians(
    -> { load_pixels(target, under) && time { target.blt(0, 0, source, source.rect) } },
    -> { (expected = under * 1) && time { Bench.plain_blt(expected, over, 255) } }
  )
  raise "blt differs from the formula for #{what}" unless pixels_of(target) == expected

  row "blt of #{what}, faster than the formula by", ratio(plain, ours), at_least: at_least, unit: "x", note: "#{ms(plain)} / #{ms(ours)}"
end

# A sheet of round figures, 32 pixels each way.
figures = pixels { |x, y| (x % 32 - 16)**2 + (y % 32 - 16)**2 < 14**2 ? 255 : 0 }
opaque = pixels { 255 }
blt_row "opaque on opaque", pixels { 255 }, opaque, at_least: 4
blt_row "figures on opaque", figures, opaque, at_least: 4
blt_row "figures on transparent", figures, pixels { 0 }, at_least: 4
blt_row "translucent on opaque", pixels { rand(1..254) }, opaque, at_least: 2
blt_row "translucent on translucent", pixels { rand(1..254) }, pixels { rand(1..254) }, at_least: 2

canvas = Bitmap.new(WIDTH, HEIGHT)
color = Color.new(1, 2, 3, 4)
fill, clear, memset = medians(-> { time(20) { canvas.fill_rect(0, 0, WIDTH, HEIGHT, color) } },
                              -> { time(20) { canvas.clear } }, -> { time(20) { Bench.plain_fill(opaque) } })
{ "fill_rect" => fill, "clear" => clear }.each do |what, seconds|
  row "#{what} against memset", ratio(seconds, memset), at_most: 1.5, unit: "x", note: "#{ms(seconds)} / #{ms(memset)}"
end

# Both bitmaps are on the screen, so marking either would upload it; the sprites cover the same pixels at any size.
def small_blt_between(side)
  source, target = Array.new(2) { Bitmap.new(side, side).tap { _1.fill_rect(_1.rect, Color.new(9, 9, 9)) } }
  sprites = [source, target].map { |bitmap| Sprite.new.tap { _1.bitmap = bitmap } }
  sprites.each { _1.src_rect.set(0, 0, 64, 64) }
  piece = Rect.new(0, 0, 32, 32)
  lambda do
    sprites.each { _1.visible = true }
    drawing_time(5) do
      target.blt(16, 16, source, piece)
      Graphics.update
    end
  ensure
    sprites.each { _1.visible = false }
  end
end

unpace
large, small = medians(small_blt_between(2048), small_blt_between(64))
row "a 32x32 blt and a frame, 2048x2048 bitmaps against 64x64", ratio(large, small), at_most: 1.5, unit: "x", note: "#{ms(large)} / #{ms(small)}"
