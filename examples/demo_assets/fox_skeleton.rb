require_relative "fox_parts"

# The small fox on the map: a Spine 3.8 export, in which y points up.
module Fox::Skeleton
  SCALE = 0.2
  # Each bone's parent, and its joint in the drawing.
  BONES = { root: [nil, 0, 0], body: [:root, 0, 0], tail: [:body, 40, -40], head: [:body, 0, -140],
            left_ear: [:head, -50, -240], right_ear: [:head, 50, -240], eyes: [:head, 0, -200] }.freeze
  PARTS = Fox::PARTS.reject { _1.name == :mouth }

  module_function

  def pixels(*lengths) = lengths.map { (_1 * SCALE).round }

  def bone_of(part) = BONES.key?(part.name) ? part.name : :head

  def place(x, y, bone) = %i[x y].zip(pixels(x - BONES[bone][1], BONES[bone][2] - y)).to_h

  # Evenly spaced keys, eased in and out toward the next; the last has none to ease toward.
  def keys(seconds, field, *values)
    values.each_with_index.map do |value, i|
      key = { time: (seconds * i / (values.size - 1.0)).round(3), field => value }
      i < values.size - 1 ? key.merge(curve: 0.4, c3: 0.6) : key
    end
  end

  def turn(seconds, *angles) = { rotate: keys(seconds, :angle, *angles) }

  def show(name) = { attachment: [{ name: }] }

  animations = {
    idle: { bones: { body: { scale: keys(4, :y, 1, 1.04, 1, 1.04, 1) }, tail: turn(4, 6, -14, 6, -14, 6),
                     head: turn(4, -5, 5, -5),
                     left_ear: turn(1.2, 0, 0, 0, 0, 0, 22, 0, 22,
                                    0), eyes: { scale: keys(2.4, :y, *[1] * 22, 0.1, 1) } } },
    cheer: { bones: { body: { translate: keys(0.6, :y, 0, 12, 0), scale: keys(0.6, :y, 0.88, 1.08, 1, 1.04, 0.88) },
                      tail: turn(0.6, 12, -24, 12), left_ear: turn(0.6, 0, 20, 0), right_ear: turn(0.6, 0, -20, 0) },
             slots: { eyes: show(nil), smiling_eyes: show(:smiling_eyes) } },
  }
  attachments = PARTS.to_h do |part|
    width, height = pixels(part.width, part.height)
    middle = place(part.x + part.width / 2, part.y + part.height / 2, bone_of(part))
    [part.name, { part.name => { **middle, width:, height: } }]
  end
  slots = PARTS.map { { name: _1.name, bone: bone_of(_1), attachment: (_1.name unless _1.name == :smiling_eyes) }.compact }
  Output.json "Models/Fox/fox.json",
              skeleton: { spine: "3.8.99" },
              bones: BONES.map { |name, (parent, x, y)| parent ? { name:, parent:, **place(x, y, parent) } : { name: } },
              slots:, skins: [{ name: "default", attachments: }], animations: animations

  regions = PARTS.map do |part|
    size = pixels(part.width, part.height).join(", ")
    fields = { rotate: false, xy: pixels(part.left, 0).join(", "), size:, orig: size, offset: "0, 0", index: -1 }
    "#{part.name}\n#{fields.map { "  #{_1}: #{_2}\n" }.join}"
  end
  Output.text "Models/Fox/fox.atlas", <<~ATLAS + regions.join

    fox.png
    size: #{pixels(Fox.sheet_width, Fox.sheet_height).join(",")}
    format: RGBA8888
    filter: Linear,Linear
    repeat: none
  ATLAS
  Fox.save_sheet("Models/Fox/fox.png", SCALE, outline: 6)
end
