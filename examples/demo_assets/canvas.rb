# Vector drawing, in a block of calls that becomes SVG. A paint is a colour or the result of `linear` or `radial`.
class Canvas
  def self.save(name, width, height, **options, &drawing)
    svg = new(width, height, **options, &drawing).to_s
    # The rasteriser multiplies colours by their alpha.
    rgba = Output.ffmpeg(svg, *%W[-f svg_pipe -frame_size #{svg.bytesize} -i -],
                         *%w[-vf unpremultiply=inplace=1 -f rawvideo -pix_fmt rgba -])
    Output.picture(name, width, height, rgba)
  end

  def initialize(width, height, origin: [0, 0], &drawing)
    @svg = +""
    @ids = 0
    @random = Random.new(7)
    tag(:svg, xmlns: "http://www.w3.org/2000/svg", width:, height:, stroke_linejoin: "round", stroke_linecap: "round") do
      at(*origin) { instance_exec(&drawing) }
    end
  end

  def to_s = @svg

  def rand(...) = @random.rand(...)

  def path(d, fill, **more) = tag(:path, d:, fill:, **more)
  def line(d, stroke, width = 1, **more) = path(d, "none", stroke:, stroke_width: width, **more)
  def rect(x, y, width, height, fill, **more) = tag(:rect, x:, y:, width:, height:, fill:, **more)
  def ellipse(cx, cy, rx, ry, fill, **more) = tag(:ellipse, cx:, cy:, rx:, ry:, fill:, **more)
  def circle(x, y, radius, fill, **more) = ellipse(x, y, radius, radius, fill, **more)
  def glow(x, y, radius, color, **more) = circle(x, y, radius, radial(*%w[ff 50 14 00].map { color + _1 }), **more)
  def shadow(x, y, rx, ry) = ellipse(x, y, rx, ry, radial("#10203880", "#10203870", "#10203800"))

  def group(**attributes, &drawing) = tag(:g, **attributes, &drawing)
  def at(x, y, scale: 1, turn: 0, **more, &drawing)
    group(transform: "translate(#{x} #{y}) rotate(#{turn}) scale(#{scale})", **more, &drawing)
  end

  def mirrored(&drawing) = ["1", "-1 1"].each { at(0, 0, scale: _1, &drawing) }
  def inside(d, &drawing) = group(clip_path: define(:clipPath) { path(d, "#000") }, &drawing)

  # From top to bottom, or from left to right. A colour is "#rrggbb" or "#rrggbbaa".
  def linear(*colors, across: false) = define(:linearGradient, x2: across ? 1 : 0, y2: across ? 0 : 1) { stops(colors) }
  def radial(*colors) = define(:radialGradient) { stops(colors) }
  def blur(amount) = filter(x: -1, y: -2, width: 3, height: 5) { tag(:feGaussianBlur, stdDeviation: amount) }

  def tint(red, green, blue)
    filter { tag(:feColorMatrix, values: "#{red} 0 0 0 0  0 #{green} 0 0 0  0 0 #{blue} 0 0  0 0 0 1 0") }
  end

  private

  def tag(name, **attributes)
    @svg << "<#{name}#{attributes.map { |key, value| %( #{key.to_s.tr("_", "-")}="#{value}") }.join}>"
    yield if block_given?
    @svg << "</#{name}>"
  end

  def define(name, **attributes, &drawing)
    id = "i#{@ids += 1}"
    tag(name, id:, **attributes, &drawing)
    "url(##{id})"
  end

  def filter(**region, &drawing) = define(:filter, color_interpolation_filters: "sRGB", **region, &drawing)

  def stops(colors)
    colors.each_with_index do |color, i|
      tag(:stop, offset: i.fdiv(colors.size - 1), stop_color: color[0, 7], stop_opacity: "#{color}ff"[7, 2].hex / 255.0)
    end
  end
end
