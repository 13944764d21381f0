require "tmpdir"
require_relative "props"
require_relative "synth"

# The island seen from the sea: dark for the title, and with the boat coming home for the movie.
module Seascape
  SIZE = [896, 512].freeze
  HORIZON = 340
  LAMP = [704, 155].freeze

  def sky
    rect(0, 0, 896, HORIZON, linear("#0e1238", "#1f2460", "#4a3a84", "#a85a94", "#ffa884"))
    130.times { circle(rand(896), rand**1.6 * 250, rand(0.4..1.3), "#fff4e0", opacity: rand(0.3..1.0)) }
    glow(440, 290, 190, "#ffd8b0", opacity: 0.7)
    circle(440, 290, 36, linear("#fffbe8", "#ffdcae"))
    [[130, 268, 170], [330, 306, 130], [560, 278, 110], [820, 226, 140], [40, 308, 120]].each do |x, y, length|
      5.times { ellipse(x + rand(-60..60), y + rand(-9..9), length * rand(0.4..0.8), rand(2.0..5.0),
                        linear("#6a4890", "#ffb4a0"), opacity: 0.5) }
    end
    path("M0,341 V312 Q30,296 62,314 Q100,288 150,320 Q200,322 250,341Z", "#6a4488")
    path("M0,341 V328 Q50,312 96,330 Q130,330 160,341Z", "#463670")
  end

  def sea(seconds)
    rect(0, HORIZON, 896, 172, linear("#b8689a", "#4c3c84", "#24285e", "#12173e"))
    260.times do |i|
      near = rand**1.5
      moonlit = i.even?
      x = moonlit ? 440 + (rand - rand) * (50 + near * 130) : rand(896)
      sway = Math.sin(seconds * (moonlit ? 1.6 : 0) + rand * 7)
      ellipse(x + sway * 4, HORIZON + 2 + near * 170, rand(5..14) * (1 + near * 1.6), 0.6 + near,
              moonlit ? "#ffdcb4" : "#8c7cc4", opacity: (0.5 + sway * 0.2) * (1 - near * 0.6))
    end
  end

  def headland
    ellipse(770, 408, 220, 24, radial("#10143ac0", "#10143a90", "#10143a00"))
    path("M566,402 L590,380 L606,378 L622,346 L646,318 Q760,296 896,312 V410 Q720,416 566,402Z",
         linear("#3a3262", "#171a40"))
    path("M566,402 L590,380 L606,378 L622,346 L646,318 L668,322 L650,356 L638,360 L628,392 L606,388 L596,403Z",
         linear("#84588c", "#2e2a58"))
    path("M700,326 L690,362 L672,378 L668,404 L704,372Z M790,330 L770,368 L776,400 L796,366Z", "#4c3e74", opacity: 0.5)
    path("M640,324 Q650,308 680,306 Q780,294 896,300 V330 Q860,340 830,328 Q790,338 756,326 Q720,336 690,326 Q660,330 640,324Z",
         "#27405c")
    group(filter: tint(0.62, 0.5, 0.72)) do
      at(862, 312, scale: 1.25) { pine }
      at(790, 314, scale: 0.72) { cottage }
      at(LAMP[0], 316, scale: 1.28) { lighthouse }
      at(884, 326, scale: 0.9) { pine }
      at(838, 324, scale: 0.7) { pine }
      at(660, 320, scale: 0.7) { bush }
    end
    [768, 812].each { glow(_1, 299, 20, "#ffc468") }
  end

  def beam(seconds)
    reach = 0.25 + 0.75 * Math.sin(seconds * 0.55 + 0.2)
    at(*LAMP, scale: "#{reach} 1", turn: -9, opacity: [seconds * 2, 1].min) do
      [30, 52, 74].each { path("M0,-4 L-760,#{-_1} V#{_1} L0,4Z",
                               linear("#ffe0a000", "#ffe0a020", "#fff0c070", across: true)) }
    end
    glow(*LAMP, 40 + [seconds * 120, 60].min, "#ffe0a0")
    circle(*LAMP, 9, "#fffbe8")
  end

  def homecoming(seconds)
    at(190 + seconds * 52, 432 + Math.sin(seconds * 2.4) * 2, scale: 1.3, turn: Math.sin(seconds * 2) * 2.5) do
      group(filter: tint(0.85, 0.68, 0.8)) { boat }
      glow(36, -20, 24, "#ffd070")
    end
    beam(seconds)
  end

  def seascape(seconds)
    sky
    sea(seconds)
    headland
  end
end

Canvas.include(Seascape)
Canvas.save("Graphics/Titles/title.jpg", *Seascape::SIZE) { seascape(0) }

Dir.mktmpdir do |folder|
  100.times do |frame|
    picture = Canvas.new(*Seascape::SIZE) do
      seascape(frame / 25.0)
      homecoming(frame / 25.0)
    end
    File.write("#{folder}/#{frame}.svg", picture)
  end
  sound = Synth.new(4).melody(:bell, "A4 D5 F#5 A5 - B5 A5 F#5 D6", 0.22).chord(:pad, "D3 A3 F#4", 0, 3).echo
  Output.ffmpeg(sound.samples, *Synth::FORMAT, "-framerate", 25, "-i", "#{folder}/%d.svg",
                *%w[-c:v wmv2 -q:v 5 -g 100 -mbd rd -c:a wmav2 -b:a 32k -bitexact], Output.path("Movies/homecoming.wmv"))
end
