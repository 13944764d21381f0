# How much a game can hold. Each picture is drawn once as it is made, so that the driver has made its copies too.
def pictures_held(width, height)
  pictures = []
  sprite = Sprite.new
  loop do
    pictures << Bitmap.new(width, height)
    sprite.bitmap = pictures.last
    Graphics.update if pictures.size % 16 == 0
  end
rescue RGSSError
  Graphics.update # the frame goes on
  pictures.size * width * height * 4 >> 20
ensure
  sprite.dispose
  pictures.each(&:dispose)
  GC.start
end

unpace
row "640x480 bitmaps held with nothing else", pictures_held(640, 480), at_least: 1024, unit: "MB"
strings = Array.new(128) { "." * (8 << 20) }
row "640x480 bitmaps held beside 1 GB of Ruby strings", pictures_held(640, 480), at_least: 512, unit: "MB"
strings = nil
GC.start
row "4000x3000 pictures held with nothing else", pictures_held(4000, 3000), at_least: 1024, unit: "MB"

viewport = Viewport.new
square = Bitmap.new(8, 8).tap { _1.fill_rect(_1.rect, Color.new(0, 255, 0)) }
# A sprite in every other frame.
come_and_go = lambda do |frames|
  sprite = nil
  frames.times do
    sprite = sprite ? sprite.dispose && nil : Sprite.new(viewport).tap { _1.bitmap = square }
    Graphics.update
  end
end
come_and_go.call(2)
row "targets made in 60 frames of a viewport whose sprites come and go", growth(:targets_made) { come_and_go.call(60) },
    at_most: 0
