SIDE = 32
PICTURE = Bitmap.new(SIDE, SIDE)
PICTURE.fill_rect(0, 0, SIDE, SIDE, Color.new(255, 255, 255))

def places(count) = Array.new(count) { |i| [i * 37 % (Graphics.width - SIDE), i * 53 % (Graphics.height - SIDE)] }

# Runs the block once the frames have become steady.
def with_sprites(count)
  sprites = places(count).map do |x, y|
    Sprite.new.tap { |sprite| sprite.bitmap, sprite.x, sprite.y = PICTURE, x, y }
  end
  Graphics.update
  yield sprites
ensure
  sprites&.each(&:dispose)
end

def frame_with(count) = -> { with_sprites(count) { drawing_time { Graphics.update } } }

def bare_loop_with(count)
  bare = Bench::BareLoop.new(SIDE, SIDE, places(count).map { |x, y| [x, y, 0, 0, SIDE, SIDE] })
  -> { drawing_time { bare.draw_one_by_one } }
end

# Setting the rate starts the schedule.
Graphics.wait(30)
Graphics.frame_rate = 60
Graphics.update
seconds = time { 600.times { Graphics.update } }
row "600 paced frames, off 10 s by", (seconds - 10).abs * 10, at_most: 0.2, unit: "%", note: ms(seconds)

unpace
empty, some, many, bare_empty, bare_some =
  medians(frame_with(0), frame_with(1000), frame_with(4000), bare_loop_with(0), bare_loop_with(1000), rounds: 41)
some -= empty
many -= empty
bare_some -= bare_empty
row "what 1000 sprites add to a frame, against a bare D3DX loop", ratio(some, bare_some),
    at_most: 1.25, unit: "x", note: "#{ms(some)} / #{ms(bare_some)}; an empty frame takes #{ms(empty)}"
row "what 4000 sprites add, against 1000", ratio(many, some), at_most: 4.4, unit: "x", note: "#{ms(many)} / #{ms(some)}"

# The least that a frame needs: one clear, one quad and Present, on the same device.
bare_frame = Bench::BareFrame.new(Graphics.width, Graphics.height)
empty, bare = medians(-> { drawing_time(10) { Graphics.update } }, -> { drawing_time(10) { bare_frame.draw } }, rounds: 41)
row "an empty frame, against a bare clear, quad and Present", ratio(empty, bare), at_most: 1.2, unit: "x",
    note: "#{ms(empty)} / #{ms(bare)}"

# Each viewport has one sprite, so that it has a picture to draw.
def with_viewports(count, side)
  spread = ->(i, room) { room > 0 ? i * 67 % room : 0 }
  viewports = Array.new(count) do |i|
    Viewport.new(spread[i, Graphics.width - side], spread[i * 3, Graphics.height - side], side, side).tap do |viewport|
      Sprite.new(viewport).bitmap = PICTURE
    end
  end
  Graphics.update
  yield
ensure
  viewports&.each(&:dispose)
end

def frame_with_viewports(count, side) = -> { with_viewports(count, side) { drawing_time(3) { Graphics.update } } }

empty, small, large = medians(frame_with_viewports(0, 0), frame_with_viewports(100, 64),
                              frame_with_viewports(10, Graphics.width), rounds: 21)
small = (small - empty) / 100
large = (large - empty) / 10
row "what a 64x64 viewport adds to a frame, against a full-screen one", ratio(small, large), at_most: 0.15, unit: "x",
    note: "#{ms(small)} / #{ms(large)}"

allocations = with_sprites(1000) do |sprites|
  growth(:allocations) do
    20.times do |frame|
      sprites.each_with_index { |sprite, i| sprite.y = sprite.z = (i * 53 + frame * i) % 384 }
      Graphics.update
    end
  end
end
row "heap allocations in 20 frames of 1000 moving sprites", allocations, at_most: 0
