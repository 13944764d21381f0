require "json"
require "zlib"

# A small model for the layer in standins/cubism. On a screen of 544 by 416 a unit of its canvas is a pixel,
# with the origin at (272, 208) and y pointing up.
module Live2DDoll
  # The texture's quarters: red and green above, blue and a half transparent white below.
  QUARTERS = [[255, 0, 0, 255], [0, 255, 0, 255], [0, 0, 255, 255], [255, 255, 255, 128]].freeze
  WHOLE = [0, 0, 1, 0, 0, 1, 1, 1].freeze
  ALL_RED = ([0.25] * 8).freeze

  module_function

  def texture(side = 64)
    rows = Array.new(side) { |y| [0, *Array.new(side) { |x| QUARTERS[y * 2 / side * 2 + x * 2 / side] }.flatten] }
    chunks = { "IHDR" => [side, side, 8, 6, 0, 0, 0].pack("NNC*"), "IDAT" => Zlib.deflate(rows.flatten.pack("C*")), "IEND" => "" }
    "\x89PNG\r\n\x1A\n".b + chunks.map { |kind, data| [data.bytesize, kind, data, Zlib.crc32(kind.b + data)].pack("Na*a*N") }.join
  end

  def square(id, x, y, half, uvs = ALL_RED, **more)
    { Id: id, Texture: 1, Uvs: uvs, Indices: [0, 1, 2, 2, 1, 3],
      Vertices: [x - half, y + half, x + half, y + half, x - half, y - half, x + half, y - half], **more }
  end

  # Moves a mesh by [dx, dy] when the parameter is at `reach`, and the other way at its opposite.
  def slide(parameter, reach, dx, dy)
    { Parameter: parameter, Keys: [{ Value: -reach, Offsets: [-dx, -dy] }, { Value: reach, Offsets: [dx, dy] }] }
  end

  def moc
    ranges = { Slide: 100, Mood: 100, Which: 9, Fade: 1, Blink: 1, Hair: 9, ParamAngleX: 30, ParamEyeBallX: 1, ParamEyeBallY: 1 }
    fade = { Parameter: "Fade", Keys: [{ Value: 0 }, { Value: 1, Opacity: 0 }] }
    { Canvas: { Width: 544, Height: 416 },
      Parameters: ranges.map { |id, reach| { Id: id, Minimum: -reach, Maximum: reach } },
      Parts: [{ Id: "ArmUp" }, { Id: "ArmDown" }],
      Meshes: [square("Head", 0, 0, 32, WHOLE, Bindings: [slide("Slide", 100, 100, 0), slide("Mood", 100, 0, 100), fade]),
               square("Eye", 0, 140, 4, Bindings: [slide("ParamEyeBallX", 1, 100, 0), slide("ParamEyeBallY", 1, 0, 40)]),
               square("Up", -200, 50, 8, Part: "ArmUp"), square("Down", -200, -50, 8, Part: "ArmDown")] }
  end

  # `curves` maps a parameter, or a part, to its segments.
  def motion(seconds, curves, fade: 0, **more)
    { Meta: { Duration: seconds, FadeInTime: fade, FadeOutTime: fade, Loop: true }, **more,
      Curves: curves.map { |id, segments| { Target: id.start_with?("Arm") ? "PartOpacity" : "Parameter", Id: id, Segments: segments } } }
  end

  def expression(mood) = { FadeInTime: 0, FadeOutTime: 0, Parameters: [{ Id: "Mood", Value: mood, Blend: "Add" }] }

  def physics
    { PhysicsSettings: [{ Input: [{ Source: { Id: "Slide" }, Type: "Angle" }], Vertices: [{}, { Radius: 5, Mobility: 0.5 }],
                          Output: [{ Destination: { Id: "Hair" }, VertexIndex: 1, Scale: 10, Type: "Angle" }] }] }
  end

  def setting(**references)
    { FileReferences: {
        Moc: "doll.moc.json", Textures: ["", "skin.png"], Pose: "doll.pose3.json", Physics: "doll.physics3.json",
        Expressions: [%w[glad sad], %w[glad glad], %w[sad sad]].map { |name, file| { Name: name, File: "#{file}.exp3.json" } },
        Motions: { Hold: [{ File: "hold1.motion3.json" }, { File: "hold2.motion3.json", FadeInTime: 0 }],
                   Step: [{ File: "step.motion3.json" }], Late: [{ File: "late.motion3.json" }] },
        **references },
      Groups: [{ Target: "Parameter", Name: "EyeBlink", Ids: ["Blink"] }],
      HitAreas: [{ Id: "Head", Name: "head" }], Layout: { Width: 2 } }
  end

  # Names and bytes. `more` adds files, or replaces them; a hash becomes JSON.
  def files(folder, more = {})
    { "doll.model3.json" => setting, "doll.moc.json" => moc, "skin.png" => texture, "doll.physics3.json" => physics,
      "doll.pose3.json" => { FadeInTime: 0.1, Groups: [[{ Id: "ArmUp" }, { Id: "ArmDown" }]] },
      "glad.exp3.json" => expression(60), "sad.exp3.json" => expression(-60),
      "hold1.motion3.json" => motion(9999, { Which: [0, 1] }),
      "hold2.motion3.json" => motion(9999, { Which: [0, 2] }).tap { _1[:Meta][:FadeInTime] = 999 },
      "step.motion3.json" => motion(0.2, { Slide: [0, 0, 0, 0.2, 80], ArmUp: [0, 0] }, UserData: [{ Time: 0.1, Value: "footfall" }]),
      **more }.to_h { |name, content| [folder + name, content.is_a?(Hash) ? JSON.generate(content) : content] }
  end
end
