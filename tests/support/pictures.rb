# For script tests that look at the screen. Whatever a test makes through `keep` or the helpers here is disposed
# after it, and frames are not paced.

RED = [255, 0, 0].freeze
GREEN = [0, 255, 0].freeze
BLUE = [0, 0, 255].freeze
WHITE = [255, 255, 255].freeze
BLACK = [0, 0, 0].freeze

def unpace_frames
  Graphics.frame_rate = 1_000_000
  Graphics.background_exec = true
end

class ScriptTest
  def keep(object) = object.tap { (@kept ||= []) << object }

  # Sets properties, and returns the object.
  def with(object, **properties) = object.tap { properties.each { |name, value| object.send("#{name}=", value) } }

  # A bitmap of one colour: [red, green, blue] or [red, green, blue, alpha].
  def solid(color, width = 8, height = width)
    keep(Bitmap.new(width, height)).tap { _1.fill_rect(0, 0, width, height, Color.new(*color)) }
  end

  # A bitmap from rows of colours.
  def bitmap_of(*rows)
    keep(Bitmap.new(rows[0].size, rows.size)).tap do |bitmap|
      rows.each_with_index { |row, y| row.each_with_index { |color, x| bitmap.fill_rect(x, y, 1, 1, Color.new(*color)) } }
    end
  end

  def sprite_of(bitmap, **properties) = with(keep(Sprite.new), bitmap: bitmap, **properties)

  def square(color, size = 8, **properties) = sprite_of(solid(color, size), **properties)

  # Draws a frame and reads it back.
  def screen = keep(Graphics.snap_to_bitmap)

  def pixel(picture, x, y) = picture.get_pixel(x, y).then { [_1.red, _1.green, _1.blue, _1.alpha] }

  # `expected` maps [x, y] to a colour, with or without alpha. A failure leaves the picture in build/failures.
  def assert_pixels(expected, picture = screen, within: 0, note: nil)
    expected.each do |place, color|
      assert_near color, pixel(picture, *place).first(color.size), within, [note, "at #{place}"].compact.join(" ")
    end
  rescue Failure
    picture.save_png("failed-#{name.gsub(/\W+/, "-")}.png")
    raise
  end

  def assert_pixel(color, at:, of: screen, **options) = assert_pixels({ at => color }, of, **options)

  def dispose_kept = @kept&.each { _1.dispose unless _1.disposed? }&.clear
end

unpace_frames
teardown { dispose_kept }
