# What the player really sends to the sound server. The exact arithmetic is in the unit tests.

AUDIO = { "OverwriteAudio" => 1 }.freeze

# The peaks that a tone of 0.25 arrives with: 0.95 (0.87x - 0.1x^3), where x = 0.25 * gain * the pan's share.
GAIN_160 = 0.2316
GAIN_100 = 0.1456
GAIN_32 = 0.0467
GAIN_100_ON_ONE_SIDE = 0.2051

test "every format is heard at its level and pitch, and a slot pans and filters its own sound" do
  tones = { "音乐.ogg" => 400, "é.wav" => 500, "c.mp3" => 600, "d.flac" => 700, "e.w64" => 800 }
  player = serve(ini: AUDIO) do |stage|
    tones.each { |name, hertz| Sounds.tone(stage.path(name), seconds: 2, hertz:, rate: hertz == 500 ? 22_050 : 44_100) }
    Sounds.tone(stage.path("right.wav"), seconds: 1, levels: [0, 0.25])
    stage.write("song.mid", Sounds.midi("14 90 3C 40"))
  end
  player.ask("20.times { Audio.bgm_play('song'); sleep 0.02; Audio.bgm_stop }") # there is no MIDI device here
  recording
  tones.each do |name, hertz|
    player.ask("Audio.bgm_play(#{name.dump})")
    recording.hear_tone hertz, [GAIN_160, GAIN_160], within: 0.01
  end
  {
    "Audio.bgm_play('e.w64', 50, 150)" => [1200, [GAIN_32, GAIN_32]],
    "Audio.bgm_stop; Audio[5].play('d', 100, 50); Audio[5].loop = true" => [350, [GAIN_160, GAIN_160]],
    "Audio[5].volume = 100; Audio[5].pan = -100" => [350, [GAIN_100_ON_ONE_SIDE, 0]],
    "Audio[5].set_filter(7, 0, [0, 0.5])" => [350, [0.1031, 0]],
    "Audio[5].set_filter(0, 1, [0.5] * 32); Audio.bgs_play('right', 50)" => [350, [0.0516, GAIN_32]],
    "Audio[5].stop; Audio[2].volume = 100" => [441, [0, GAIN_100]],
    "Audio.__reset__; Audio.se_play('c', 100, 200)" => [1200, [GAIN_160, GAIN_160], 0.01],
  }.each do |code, (hertz, levels, within)|
    player.ask(code)
    recording.hear_tone hertz, levels, within: within || 0.002
  end
end

# Each channel of the sound is silent until its onset. The left one sounds from the asked position on, so the
# right one must follow it as many frames later as its onset lies beyond that position.
test "music and a slot start at the asked position in every format, to within a frame's worth of samples" do
  formats = %w[ogg mp3 flac wav w64]
  player = serve(ini: AUDIO) do |stage|
    formats.each { Sounds.onsets(stage.path("onset.#{_1}"), seconds: 61, starts: [60, 60.3]) }
  end
  position = 60.1 * Recording::RATE
  starts = { "bgm_play" => "Audio.bgm_play('%s', 100, 100, #{position})",
             "pos=" => "Audio[5].play('%s', 100); Audio[5].pos = #{position}" }
  # The encoder puts a frame of 1152 without sound before an MP3's own, and delays the sound by 1105 more. They are
  # played, so the file's positions lie that much after the source's.
  delays = Hash.new(0).merge("mp3" => 1152 + 1105)
  recording
  lags = formats.product(starts.keys).to_h do |format, call|
    [[format, call], lag_heard(player, format(starts[call], "onset.#{format}")) - delays[format]]
  end
  assert_near [0.2 * Recording::RATE] * lags.size, lags.values, Recording::RATE / 60, lags
end

# The frames from the rise of the left channel to that of the right, in a take without a gap between them.
def lag_heard(player, code)
  3.times do
    player.ask(code)
    left, right, lull = recording.rises(0.1)
    player.ask("Audio.bgm_stop; Audio[5].stop")
    recording.hear("silence", &:silent?)
    return right - left if lull < 10
  end
  flunk "every take of #{code} had a gap"
end

test "the music pauses for an ME, fades back in after it, and fades out to a stop" do
  player = serve(ini: AUDIO) do |stage|
    Sounds.tone(stage.path("music.wav"), seconds: 1, levels: [0.25, 0])
    Sounds.tone(stage.path("jingle.wav"), seconds: 1, levels: [0, 0.25], hertz: 882)
  end
  partly_faded = ->(moment) { moment.tone?(441, [GAIN_160 / 2, 0], within: GAIN_160 * 0.4) }
  recording
  player.ask("Audio.bgm_play('music')")
  recording.hear_tone 441, [GAIN_160, 0]

  player.ask("2.times { Audio.me_play('jingle') }; Audio[3].loop = true")
  recording.hear_tone 882, [0, GAIN_160]
  position = player.await("the pause") { player.ask("a = Audio.bgm_pos; sleep 0.5; a if a == Audio.bgm_pos") }
  assert_equal [0], recording.hear("more of the ME", times: 60) { _1.right > 0.2 }.map(&:left).uniq
  assert_equal position, player.ask("Audio.bgm_pos")

  player.ask("Audio[3].loop = false")
  recording.hear("the fade-in", times: 2, &partly_faded)
  recording.hear_tone 441, [GAIN_160, 0]

  player.ask("Audio.bgm_fade(2000)")
  recording.hear("the fade-out", times: 2, &partly_faded)
  player.await("the stop") { player.ask("[Audio[1].volume, Audio.bgm_pos]") == [0, 0] }
  recording.hear("silence", &:silent?)
end

test "a movie's sound is heard from the file that its first play writes, and the music waits for it" do
  player = serve(ini: AUDIO) do |stage|
    Sounds.tone(stage.path("music.wav"), seconds: 1, levels: [0.25, 0])
    Sounds.tone(stage.path("track.wav"), seconds: 2, levels: [0, 0.25], hertz: 882)
    desktop.run("ffmpeg", *%w[-f lavfi -i color=size=64x48:rate=25:duration=2 -i], stage.path("track.wav"),
                *%w[-c:v wmv2 -c:a wmav2], stage.path("片頭 #1.wmv"))
  end
  recording
  player.ask("Audio.bgm_play('music'); Sprite.new.start_video('片頭 #1.wmv')")
  recording.hear_tone 882, [0, GAIN_160], within: 0.01
  recording.hear_tone 441, [GAIN_160, 0]
end

test "without a sound device a slot plays unheard to its end, beside the runtime's own Audio" do
  game = stage(<<~RUBY) { Sounds.tone(_1.path("tone.ogg"), seconds: 2) }
    slot = Audio_Slot.new(4)
    slot.play("tone")
    sleep 0.01 while slot.pos == 0
    sleep 0.01 until slot.pos == 0
    p Audio.respond_to?(:[]), slot.volume
    slot.play("tone")
  RUBY
  player = start(game, env: { "PULSE_SERVER" => "unix:#{game.path("no-server")}" })
  assert_equal [0, %w[false 100]], [player.exit_status, player.output.lines(chomp: true).last(2)]
end
