# A stretch of mono sound. What rings past its end comes round to the start, so that music loops without a seam.
class Synth
  RATE = 22_050
  FORMAT = %W[-f f32le -ar #{RATE} -ac 1 -i -].freeze
  SEMITONES = %w[C C# D D# E F F# G G# A A# B].freeze

  # Each gives a sample from the wave's phase, the seconds since the note began and its length.
  VOICES = {
    bell: ->(phase, t, _) { Math.sin(phase + 1.1 * Math.exp(-9 * t) * Math.sin(4 * phase)) * Math.exp(-3.2 * t) * 0.5 },
    harp: ->(phase, t, _) { Math.sin(phase + 1.3 * Math.exp(-5 * t) * Math.sin(phase)) * Math.exp(-3.5 * t) * 0.24 },
    pad: ->(phase, t, length) { (Math.sin(phase) + 0.4 * Math.sin(phase * 2.004)) * Math.sin(Math::PI * t / length) * 0.08 },
  }.freeze

  def initialize(seconds)
    @wave = Array.new((seconds * RATE).round, 0.0)
  end

  # The block gives the sample for a time. Both ends are faded, against clicks.
  def add(start, length)
    first = (start * RATE).round
    (length * RATE).round.times do |i|
      t = i.fdiv(RATE)
      @wave[(first + i) % @wave.size] += yield(t) * [t / 0.004, (length - t) / 0.03, 1].min
    end
    self
  end

  def note(voice, name, start, length)
    hertz = 440 * 2**((SEMITONES.index(name.chop) - 9) / 12.0 + name[-1].to_i - 4)
    add(start, length) { |t| VOICES[voice].(2 * Math::PI * hertz * t, t, length) }
  end

  def chord(voice, names, start, length) = tap { names.split.each { note(voice, _1, start, length) } }

  # One name to a beat; "-" is a rest.
  def melody(voice, names, beat, start: 0, ring: 1.4)
    tap { names.split.each_with_index { |name, i| note(voice, name, start + i * beat, ring) unless name == "-" } }
  end

  def echo
    dry = @wave
    { 0.11 => 0.2, 0.23 => 0.16, 0.36 => 0.22, 0.53 => 0.1, 0.72 => 0.08 }.each do |delay, gain|
      @wave = @wave.zip(dry.rotate(-(delay * RATE).round)).map { _1 + _2 * gain }
    end
    self
  end

  def samples = @wave.map(&:abs).max.then { |peak| @wave.map { _1 * 0.7 / peak }.pack("e*") }

  def save(name) = Output.ffmpeg(samples, *FORMAT, *%w[-c:a libvorbis -q:a 1 -bitexact], Output.path("Audio/#{name}.ogg"))
end
