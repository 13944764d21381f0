require_relative "canvas"

# The autotiles, painted pixel by pixel from how far each pixel lies inside its patch. All noise repeats every
# 32 pixels, so that the quarters fit together in any arrangement.
module Autotiles
  module_function

  # A block is 64 by 96: a lone tile and the four inner corners, above a patch of two by two tiles.
  def depth(x, y, shift = 0)
    return Math.hypot(16 - (x - 48).abs, [16 - (y - 16).abs - (y > 16 ? shift : 0), 0].max) if y < 32 && x >= 32

    half, middle = y < 32 ? [16, 16] : [32, 64]
    outside = [x - half, y - middle + (y > middle ? shift : 0)].map { [_1.abs - half + 16, 0].max }
    16 - Math.hypot(*outside)
  end

  def smooth(value, from, to) = ((value - from) / (to - from).to_f).clamp(0, 1).then { _1 * _1 * (3 - 2 * _1) }

  def wave(x, y, across, down, phase = 0) = Math.sin((x * across + y * down) * Math::PI / 16 + phase)

  def wobble(x, y) = 0.9 * wave(x, y, 1, 1, 1) + 0.6 * wave(x, y, 2, -1) + 0.3 * wave(x, y, 1, 3, 2)

  def grain(x, y) = Random.new(x.floor % 32 * 32 + y.floor % 32).rand

  # Lays pairs of a colour and its alpha over one another, the last on top.
  def layers(*pairs)
    *rgb, alpha = pairs.reduce([0, 0, 0, 0]) do |below, (color, cover)|
      below.zip([*[color[1..]].pack("H*").bytes, 255]).map { |old, new| old + (new - old) * cover }
    end
    [*rgb.map { alpha < 1 ? 0 : _1 * 255 / alpha }, alpha].map(&:round)
  end

  def ripples(x, y, frame) = wave(x, y, 0, 2, 1.3 * wave(x, y, 1, 0, frame * 0.7)) * (0.6 + 0.4 * wave(x, y, 1, 1, frame))

  def shallows(x, y, frame)
    inside = depth(x, y) + wobble(x, y) * 0.8
    shore = inside - 3.2 - frame * 0.9
    layers(["#8a7558", 0.4 * smooth(inside, 0.5, 3.5)],
           ["#98eed8", smooth(shore, -0.5, 0.5)],
           ["#35aec0", smooth(inside, 5, 15)],
           ["#c8fff4", 0.3 * smooth(ripples(x, y, frame), 0.55, 0.95) * smooth(inside, 7, 13)],
           ["#ffffff", 0.9 * smooth((shore - 0.6).abs, 1.5, 0.4)],
           ["#ffffff", 0.45 * smooth((inside - 11.5 + frame * 1.3).abs, 1.1, 0.1) * smooth(wave(x, y, 1, -1), -0.7, 0.3)])
  end

  def deep(x, y, frame)
    cover = smooth(depth(x, y) + wobble(x, y) * 0.6, 0.5, 15)
    layers(["#278cb4", cover], ["#8fd8ee", 0.17 * cover * smooth(ripples(x, y, frame), 0.55, 0.95)])
  end

  def sand(x, y) = layers(["#f4dfa4", 1], ["#c4a670", 0.22 * grain(x, y)**4], ["#fff3cf", 0.3 * grain(y, x)**6])

  # A low bank, whose earth shows on the south side.
  def grass(x, y)
    tufts = wobble(x, y) * 0.7 + 0.6 * wave(x, y, 7, 5)
    top = depth(x, y, 8) + tufts - 2
    foot = depth(x, y, 2.5) + wobble(x, y) * 0.5 - 2.6
    layers(["#5a4a48", 0.35 * smooth(depth(x, y), 0, 4)],
           ["#9a6f4c", smooth(foot, -0.5, 0.5)],
           ["#5d4034", smooth(foot, -0.5, 0.5) * (0.2 * wave(x, y, 5, 0).abs + 0.6 * smooth(top, -4, -1))],
           ["#35774a", smooth(top, -0.5, 0.5)],
           ["#8fcb66", smooth(top, 0.6, 1.8)],
           ["#62ad58", smooth(top, 1.5, 5)],
           ["#3f8c4e", smooth(top, 1, 3) * 0.3 * grain(x, y / 2 % 16)**5],
           ["#a5d873", smooth(top, 1, 3) * 0.25 * grain(y / 2 % 16, x)**7])
  end

  def road(x, y)
    inside = depth(x, y) + wobble(x, y) * 0.8 + 1.5 * grain(x, y) - 4
    pebble = [[7, 9], [22, 13], [14, 22], [28, 27]].map { |px, py| Math.hypot((x % 32 - px) / 1.5, y % 32 - py) }.min
    layers(["#478a4a", 0.6 * smooth(inside, -2.5, 0)],
           ["#ad8e62", smooth(inside, -0.5, 1)],
           ["#d2b583", smooth(inside, 0.5, 5)],
           ["#9c805c", smooth(inside, 1, 3) * (0.25 * grain(x, y)**4 + 0.45 * smooth(pebble, 1.8, 0.8))])
  end

  # Yields the column and row of a block, and the centre of a pixel in it.
  def save(name, columns, rows)
    Output.paint("Graphics/Tilesets/#{name}.png", columns * 64, rows * 96) do |x, y|
      yield x / 64, y / 96, x % 64 + 0.5, y % 96 + 0.5
    end
  end

  save("A1", 3, 2) { |frame, row, x, y| send(%i[shallows deep][row], x, y, frame) }
  save("A2", 3, 1) { |column, _, x, y| send(%i[sand grass road][column], x, y) }
end

# Tiles 1 to 7: a bridge, three of flowers and three of tufts. Tiles 8 and 9: a shell and a starfish.
Canvas.save("Graphics/Tilesets/B.png", 256, 64) do
  at(32, 0) do
    rect(0, 24, 32, 8, "#123050", opacity: 0.45)
    rect(0, 3, 32, 23, "#4a3028")
    4.times { rect(_1 * 8 + 0.5, 1 + _1 % 2, 7, 23, linear(%w[#c99a62 #bd8b57 #d2a46c #b98655][_1], "#a3744a"), rx: 1) }
    [0, 21].each do |y|
      line("M0,#{y + 4} Q16,#{y + 8} 32,#{y + 4}", "#f0dcae", 1.2, stroke_linecap: "butt")
      [-2, 30].each { |x| inside("M0,0 h32 v32 h-32Z") { rect(x, y, 4, 9, linear("#a87a4e", "#54362a"), rx: 1.5) } }
    end
  end
  ["#fff6e8", "#ff9db8", "#ffd75e", nil, nil, nil].each_with_index do |petals, i|
    [[8, 11], [23, 15], [13, 26], [25, 28]].sample(petals ? 4 : 2, random: self).each do |x, y|
      at(64 + i * 32 + x + rand(-2..2), y + rand(-2..2)) do
        path("M-3,0 L-5,-5 L-1.5,-2 L0,-7 L1.5,-2 L5,-5 L3,0Z", linear("#9bd46e", "#35804a"))
        next unless petals

        5.times { |petal| at(0, -5, turn: petal * 72) { circle(0, -2, 1.5, petals) } }
        circle(0, -5, 1.1, "#e88a2a")
      end
    end
  end
  at(14, 48, turn: 20) { path("M0,3 L-5,-2 Q0,-8 5,-2Z M0,3 L-2,-4 M0,3 L2,-4", "#fff0ea", stroke: "#c99",
                              stroke_width: 0.6) }
  5.times { |arm| at(50, 46, turn: arm * 72 + 10) { path("M-2,0 L0,-5 L2,0Z", "#ee7f62", stroke: "#ee7f62") } }
end
