require_relative "canvas"

Canvas.save("Graphics/Effects/glow.png", 96, 96) { glow(48, 48, 48, "#ffc468") }

Canvas.save("Graphics/Effects/beam.png", 256, 96) do
  [[38, 3], [22, 2]].each do |spread, softness|
    path("M4,48 L256,#{48 - spread} v#{spread * 2}Z",
         linear("#fff4c8b0", "#ffe4a858", "#ffd89028", "#ffd08000", across: true), filter: blur(softness))
  end
end

# Clouds from about -1 to 1. Their waves fit the picture a whole number of times, so that it tiles.
random = Random.new(5)
waves = Array.new(60) { [random.rand(-6..6), random.rand(1..9), random.rand * 7] }
clouds = lambda do |u, v|
  waves.sum { |i, j, phase| Math.sin(2 * Math::PI * (i * u + j * v) + phase) / Math.hypot(i, j) } / 2.5
end

Output.paint("Graphics/Effects/fog.png", 160, 96) do |x, y|
  [222, 238, 250, 255 * clouds.(x / 160.0, y / 96.0).clamp(0, 1)**1.3]
end

# Dark is uncovered first: a ragged circle that grows from the middle.
Output.paint("Graphics/Effects/iris.jpg", 448, 256) do |x, y|
  [(Math.hypot(x - 224, y - 128) + 16 * clouds.(x / 256.0, y / 256.0)).clamp(0, 255)] * 3 + [255]
end
