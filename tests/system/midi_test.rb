# The MIDI player on WinMM's own streams, above the recording driver of standins/devices.

INTRO, MARKER, THEME, OTHER = "91 30 40", "B0 6F 00", "90 3C 40", "92 24 40"

def serve_songs
  @player = serve(ini: { "OverwriteAudio" => 1 }) do |stage|
    stage.install_binary("winealsa.drv")
    stage.write("歌.mid", Sounds.midi("14 #{MARKER} 14 #{THEME}", "0A #{INTRO}"))
    stage.write("other.mid", Sounds.midi((["01 #{OTHER}"] * 600).join(" ")))
    stage.write("empty.mid", Sounds.midi(""))
    Sounds.tone(stage.path("jingle.wav"), seconds: 1)
  end
  @seen = 0
end

def device_log
  path = @player.stage.path("midi.log")
  File.exist?(path) ? File.read(path).scan(/^(.+)\n/).flatten : []
end

# Waits for these calls, in this order, and returns all that came since the last time.
def expect_calls(*calls)
  @player.await(calls.join(", ")) do
    wanted = calls.dup
    fresh = device_log.drop(@seen)
    last = fresh.index { |call| wanted.shift if wanted.first === call; wanted.empty? } or next
    @seen += last + 1
    fresh[0..last]
  end
end

def after(code, *calls)
  @player.ask(code)
  expect_calls(*calls)
end

test "a MIDI song loops from its marker, follows volume and pitch, waits for an ME and closes its device" do
  serve_songs
  calls = after("Audio.bgm_play('歌')", "open", "prepare", THEME, THEME, THEME)
  assert_equal [INTRO, *[MARKER, THEME] * 3], calls.grep(Regexp.union(INTRO, MARKER, THEME))
  assert_equal 0, @player.ask("Audio.bgm_pos")

  calls = after("Audio.bgm_play('歌', 50, 150)", "B0 07 28", "BF 07 28", "BF 06 47", "BF 0A 3F", "BF 01 10", THEME)
  refute calls.include?("open"), "the same song goes on"

  after "Audio.me_play('jingle'); Audio[3].loop = true", "BF 07 00"
  # Ten rounds of controls without a note between them.
  @player.await("the pause") { expect_calls(*["BF 01 10"] * 10).none?(THEME) }
  after "Audio.me_stop", THEME, "BF 07 28"

  # The fade must not go on to stop the next song, which takes more than one buffer.
  after "Audio.bgm_fade(300); Audio.bgm_play('other')", "reset", "unprepare", "close", "open", "BF 07 7F", *[OTHER] * 700
  after "Audio.bgm_fade(300)", "reset", "unprepare", "close"

  after "Audio.bgm_play('歌')", "open", INTRO
  after "Audio.bgm_stop; Audio.bgm_play('歌')", "close", "open", INTRO
  after "Audio.bgm_play('jingle')", "close"
  after "Audio.bgm_play('empty')", "open", "close"

  after "Audio.bgm_play('other')", "open", OTHER
  @player.ask("Audio.bgm_fade(5000); Audio.__reset__")
  assert_equal "close", device_log.last, "the reset has waited for the device"

  after "File.write('midi.busy', ''); Audio.bgm_play('歌')", "refused"
  @player.ask("Audio.__reset__")
  assert_equal "refused", device_log.last, "nothing is asked of a device that did not open"
end
