SIXTEENTH_OF_A_FRAME = 1000.0 / 60 / 16

# Times a call on sounds that the block has started and the mixer has had time to take up.
def call_row(what, call)
  seconds, = medians(lambda do
    yield
    sleep 0.06
    time { call.call }
  end, rounds: 21)
  row what, seconds * 1000, at_most: SIXTEENTH_OF_A_FRAME, unit: "ms"
end

Audio.bgm_play("music")
sleep 0.01 while Audio.bgm_pos == 0 # the device is open
Audio.bgm_stop

call_row("se_play of a known small file", -> { Audio.se_play("click") }) {}
call_row("se_play of a known streamed file", -> { Audio.se_play("music") }) { Audio.se_stop }
call_row("se_stop of ten effects", -> { Audio.se_stop }) { 10.times { Audio.se_play("click") } }
%w[music song].zip(%w[Ogg MIDI]) do |name, kind|
  call_row("bgm_fade of #{kind} music", -> { Audio.bgm_fade(1000) }) { Audio.bgm_play(name) }
  call_row("bgm_stop of fading #{kind} music", -> { Audio.bgm_stop }) { Audio.bgm_play(name); Audio.bgm_fade(1000) }
end
Audio.__reset__

seconds, = medians(-> { time { Bench.run_filter(8192, 44_100) } }, rounds: 5)
row "the filter with 8192 taps, stereo, against real time", 1 / seconds, at_least: 20, unit: "x"

def filtered_plays(count)
  count.times do |play|
    slot = Audio[20 + play % 4]
    slot.play("click")
    slot.set_filter(0, 0, [0.5, 0.25])
    slot.set_filter(1, 1, [1.0] * 32)
  end
  sleep 1 # the last sounds end
end

filtered_plays(100)
memory, allocations, handles, threads = growth(:memory, :live_allocations, :handles, :threads) { filtered_plays(9900) }
row "memory after 10,000 plays with filters", memory / 1024, at_most: 1024, unit: "KB"
row "heap blocks after them", allocations, at_most: 0
# A lock takes a handle the first time that two threads meet at it.
row "handles after them", handles, at_most: 8
row "threads after them", threads, at_most: 0
__END__
stage.ini("OverwriteAudio" => 1)
stage.install_binary("winealsa.drv")
Sounds.tone(stage.path("click.ogg"), seconds: 0.3)
Sounds.tone(stage.path("music.ogg"), seconds: 60, levels: [0.25, 0.1])
stage.write("song.mid", Sounds.midi("14 90 3C 40"))
