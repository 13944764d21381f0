# Sound files for tests and benchmarks.
module Sounds
  module_function

  # A sine with one amplitude for each channel, in the format that the path's extension names.
  def tone(path, seconds:, hertz: 441, levels: [0.25], rate: 44_100)
    encode(path, levels.map { "#{_1}*sin(2*PI*#{hertz}*t)" }, seconds:, rate:)
  end

  # A stereo sine that is silent on each channel until that channel's second.
  def onsets(path, seconds:, starts:, hertz: 441, level: 0.25)
    encode(path, starts.map { "gte(t\\,#{_1})*#{level}*sin(2*PI*#{hertz}*t)" }, seconds:, rate: 44_100)
  end

  def encode(path, waves, seconds:, rate:)
    system("ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "aevalsrc=#{waves.join("|")}:s=#{rate}:d=#{seconds}",
           "-q:a", "2", path, in: File::NULL, exception: true)
  end

  # A MIDI file whose tracks are given as hexadecimal events. At the default tempo a tick is 5 ms.
  def midi(*tracks)
    chunks = tracks.map { ["#{_1} 00 FF 2F 00".delete(" ")].pack("H*") }.map { ["MTrk", _1.size, _1].pack("a4Na*") }
    ["MThd", 6, 1, tracks.size, 100].pack("a4Nn3") + chunks.join
  end
end
