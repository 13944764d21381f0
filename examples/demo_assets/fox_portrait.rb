require_relative "fox_parts"

# The large fox beside the messages: a Live2D model in the format of standins/cubism. Points are Complex, with y up.
module Fox::Portrait
  FOLDER = "Models/Portrait"
  SCALE = 0.6
  CANVAS = 700
  NECK = 140i
  RANGES = { ParamAngleX: [-30, 30, 0], ParamAngleY: [-30, 30, 0], ParamAngleZ: [-30, 30, 0], ParamEyeLOpen: [0, 1, 1],
             ParamMouthOpenY: [0, 1, 0], ParamBreath: [0, 1, 0], ParamSmile: [0, 1, 0] }.freeze
  # How far a part of the head moves when the head turns: the nearer, the further.
  DEPTHS = { left_ear: -3, right_ear: -3, head: 4, eyes: 11, smiling_eyes: 11, mouth: 14, nose: 14 }.freeze

  module_function

  def numbers(points) = points.flat_map(&:rect).map { _1.to_f.round(4) }

  def turned(point, pivot, degrees) = pivot + (point - pivot) * Complex.polar(1, degrees * Math::PI / 180)

  def squashed(point, y, factor) = Complex(point.real, y + (point.imag - y) * factor)

  # The block says where a point goes at either end of the parameter's range.
  def moving(parameter, points)
    keys = RANGES[parameter].take(2).map do |value|
      { Value: value, Offsets: numbers(points.map { yield(_1, value) - _1 }) }
    end
    { Parameter: parameter, Keys: keys }
  end

  def fading(parameter, from, to) = { Parameter: parameter, Keys: [{ Value: 0, Opacity: from }, { Value: 1, Opacity: to }] }

  def head_bindings(depth, points)
    [moving(:ParamAngleX, points) { _1 + _2 / 30.0 * depth }, moving(:ParamAngleY, points) { _1 + _2 / 45.0 * depth.i },
     moving(:ParamAngleZ, points) { turned(_1, NECK, _2 / -3.0) }, moving(:ParamBreath, points) { _1 + _2 * 4i }]
  end

  def own_bindings(name, points)
    case name
    when :tail then [moving(:ParamBreath, points) { turned(_1, 40 + 40i, 4 - _2 * 14) }]
    when :body then [moving(:ParamBreath, points) { squashed(_1, 0, 1 + _2 * 0.03) }]
    when :eyes then [moving(:ParamEyeLOpen, points) { squashed(_1, 198, 0.1 + _2 * 0.9) }, fading(:ParamSmile, 1, 0)]
    when :smiling_eyes then [fading(:ParamSmile, 0, 1)]
    when :mouth then [moving(:ParamMouthOpenY, points) { squashed(_1, 164, _2) }]
    else []
    end
  end

  def mesh(part)
    corners = [0, part.height].product([0, part.width])
    points = corners.map { |y, x| Complex(part.x + x, -part.y - y) }
    { Id: part.name, Vertices: numbers(points), Indices: [0, 1, 2, 2, 1, 3],
      Uvs: numbers(corners.map { |y, x| Complex((part.left + x).fdiv(Fox.sheet_width), y.fdiv(Fox.sheet_height)) }),
      Bindings: own_bindings(part.name, points) + (DEPTHS[part.name]&.then { head_bindings(_1, points) } || []) }
  end

  # Straight segments through evenly spaced values.
  def curve(id, seconds, *values)
    segments = values.each_with_index.flat_map { |value, i| [0, (seconds * i / (values.size - 1)).round(3), value] }
    { Target: "Parameter", Id: id, Segments: segments.drop(1) }
  end

  def expression(name, **values)
    Output.json "#{FOLDER}/#{name}.exp3.json", FadeInTime: 0.15, FadeOutTime: 0.15,
                                               Parameters: values.map { |id, value| { Id: id, Value: value, Blend: "Add" } }
    { Name: name, File: "#{name}.exp3.json" }
  end

  Fox.save_sheet("#{FOLDER}/fox.png", 1, outline: 3.5)
  Output.json "#{FOLDER}/fox.moc.json",
              Canvas: { Width: CANVAS, Height: CANVAS }, Parts: [], Meshes: Fox::PARTS.map { mesh(_1) },
              Parameters: RANGES.map { |id, (min, max, default)| { Id: id, Minimum: min, Maximum: max, Default: default } }
  Output.json "#{FOLDER}/talk.motion3.json",
              Meta: { Duration: 1.4, FadeInTime: 0.05, FadeOutTime: 0.05 },
              Curves: [curve(:ParamMouthOpenY, 1.4, 0, 1, 0.2, 0.8, 0, 1, 0.3, 0.7, 0.1, 0.9, 0, 0),
                       curve(:ParamAngleY, 1.4, 0, 12, -10, 8, 0)]
  # In the layout, the screen's 896 pixels are 2 wide.
  Output.json "#{FOLDER}/fox.model3.json",
              Version: 3, Layout: { Width: (CANVAS * SCALE * 2 / 896).round(5) },
              Groups: [{ Target: "Parameter", Name: "EyeBlink", Ids: ["ParamEyeLOpen"] }],
              FileReferences: { Moc: "fox.moc.json", Textures: ["fox.png"],
                                Motions: { Talk: [{ File: "talk.motion3.json" }] },
                                Expressions: [expression("calm"), expression("glad", ParamSmile: 1, ParamMouthOpenY: 0.7)] }
end
