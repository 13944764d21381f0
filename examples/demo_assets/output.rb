require "fileutils"
require "json"

# Writes files into the demo's folder.
module Output
  module_function

  def path(name) = File.expand_path("../demo/#{name}", __dir__).tap { FileUtils.mkdir_p(File.dirname(_1)) }

  def text(name, text) = File.write(path(name), text)

  def json(name, data) = text(name, "#{JSON.generate(data)}\n")

  def pipe(input, *command)
    output = IO.popen(command.map(&:to_s), "r+b") do |io|
      io.write(input)
      io.close_write
      io.read
    end
    $?.success? ? output : abort("#{command.first} failed")
  end

  def ffmpeg(input, *arguments) = pipe(input, "ffmpeg", "-v", "error", "-y", *arguments)

  # `rgba` is four bytes to a pixel, with straight alpha.
  def picture(name, width, height, rgba)
    format = name.end_with?(".jpg") ? %w[-quality 88] : %w[-quality 95 -define png:color-type=6]
    pipe(rgba, "convert", "-size", "#{width}x#{height}", "-depth", 8, "rgba:-", "-strip", *format, path(name))
  end

  # The block gives a pixel's red, green, blue and alpha.
  def paint(name, width, height)
    picture(name, width, height, [*0...height].product([*0...width]).flat_map { |y, x| yield x, y }.pack("C*"))
  end
end
