require_relative "synth"

# A lullaby in six-eight: each bar's harp figure and its tune.
BEAT = 0.36
BARS = [["D3 A3 D4 F#4 D4 A3", "F#5 - A5 D6 - A5"], ["B2 F#3 B3 D4 B3 F#3", "B5 - A5 F#5 - -"],
        ["G2 D3 G3 B3 G3 D3", "G5 - B5 D6 - B5"], ["A2 E3 A3 C#4 A3 E3", "A5 - - E5 - -"],
        ["D3 A3 D4 F#4 D4 A3", "F#5 - A5 D6 - E6"], ["B2 F#3 B3 D4 B3 F#3", "F#6 - E6 D6 - B5"],
        ["G2 D3 G3 B3 G3 D3", "D6 - B5 G5 - B5"], ["F#2 D3 A3 D4 A3 D3", "A5 - F#5 D5 - F#5"],
        ["E2 B2 E3 G3 B3 G3", "G5 - F#5 E5 - B5"], ["A2 E3 A3 C#4 A3 E3", "A5 - G5 E5 - C#5"],
        ["D3 A3 D4 F#4 D4 A3", "D5 - - - - -"], ["A2 E3 A3 D4 C#4 A3", "- - - A4 D5 E5"]].freeze

music = Synth.new(BARS.size * 6 * BEAT)
BARS.each_with_index do |(figure, tune), bar|
  start = bar * 6 * BEAT
  music.melody(:harp, figure, BEAT, start:).melody(:bell, tune, BEAT, start:)
  music.chord(:pad, figure.split.values_at(0, 2, 3).join(" "), start, 7 * BEAT)
end
music.echo.save("BGM/lullaby")

# Noise without its high notes; the nearer `openness` is to 1, the more of them are left.
random = Random.new(1)
level = 0
hiss = ->(openness) { level += (random.rand - 0.5 - level) * openness }

surf = Synth.new(5)
surf.add(0, 7) { |t| (Math.sin(Math::PI * t / 7)**2).then { hiss.(0.03 + 0.12 * _1) * _1 } }
surf.save("BGS/surf")

Synth.new(3.2).melody(:bell, "D5 F#5 A5 D6 - A5 D6", 0.14).chord(:pad, "D3 A3 F#4", 0, 2.2).echo.save("ME/beacon")
Synth.new(1.6).add(0, 0.4) { hiss.(0.2) * Math.sin(Math::PI * _1 / 0.4) * 0.5 }
     .melody(:bell, "A5 D6 F#6", 0.07, ring: 1.3).save("SE/kindle")
Synth.new(0.1).add(0, 0.1) { hiss.(0.12) * Math.exp(-45 * _1) }.save("SE/step")
Synth.new(0.3).melody(:harp, "A5 D6", 0.06, ring: 0.2).save("SE/confirm")
