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

# What a positioned play of each file costs the seeking thread, which is the one that opens the file for it, on
# average. The thread's times move in steps of 10 ms, so many plays are timed together.
def play_from(name, position)
  Audio.bgm_stop
  Audio.bgm_play(name, 100, 100, position)
  deadline = Bench.now + 5
  sleep 0.001 until Audio.bgm_pos > position || Bench.now > deadline
  raise "#{name} was not played from #{position}" unless Audio.bgm_pos > position
end

def seeking_time(names, position)
  thread = Bench.last_file_opener
  before = Bench.thread_time(thread)
  names.each do |name|
    play_from(name, position)
    raise "#{name} was opened elsewhere" unless Bench.last_file_opener == thread
  end
  (Bench.thread_time(thread) - before) / names.size
end

# Each spelling of a name is a file of its own to the sound cache, and a first one. Both sides take some 20 steps of
# the thread's clock.
late = 590 * 44_100
spellings = %w[s S].product(%w[e E], %w[e E], %w[k K], %w[e E], %w[r R]).map { "#{_1.join}.mp3" }
play_from("music", 44_100) # which finds the thread
first = seeking_time(spellings, late)
again = seeking_time(spellings * 8, late)
row "the second positioned play of a 10-minute MP3, against the first, on the seeking thread", ratio(again, first),
    at_most: 0.1, unit: "x", note: "#{ms(again)} / #{ms(first)}"
Audio.bgm_stop

# A game resumes its music where it was after each battle. The seek is made elsewhere, so that a call costs
# about the same as one that starts at the beginning, which needs no seek. Gives the seconds of the call.
def call_seconds(*calls)
  timed = ->(work) { -> { yield; sleep 0.06; time { work.call } } }
  medians(*calls.map(&timed), rounds: 21)
end

def call_ratio_row(what, call, baseline, &setup)
  seconds, base = call_seconds(call, baseline, &setup)
  row what, ratio(seconds, base), at_most: 4, unit: "x", note: "#{ms(seconds)} / #{ms(base)}"
  seconds
end

slot = Audio[4]
seeks = %w[Ogg MP3 FLAC WAV W64].flat_map do |kind|
  name = "long.#{kind.downcase}"
  [
    call_ratio_row("bgm_play of a 10-minute #{kind} at 590 s, against at the start",
                   -> { Audio.bgm_play(name, 100, 100, late) }, -> { Audio.bgm_play(name) }) { Audio.bgm_stop },
    call_ratio_row("Audio_Slot#pos= of a 10-minute #{kind} to 590 s, against to 0",
                   -> { slot.pos = late }, -> { slot.pos = 0 }) { slot.play(name) },
  ]
end
# MIDI music ignores the position, so the call is held against no other.
seeks.concat(call_seconds(-> { Audio.bgm_play("song.mid", 100, 100, late) }) { Audio.bgm_stop })
row "the slowest of these calls", seeks.max * 1000, at_most: SIXTEENTH_OF_A_FRAME, unit: "ms"

# How long the music is silent when it resumes: the seek, and then the device's next period.
def moving_from(name, position)
  Audio.bgm_stop
  sleep 0.06
  started = Bench.now
  Audio.bgm_play(name, 100, 100, position)
  sleep 0.001 until Audio.bgm_pos > position
  Bench.now - started
end

%w[Ogg MP3 FLAC WAV W64].each do |kind|
  name = "long.#{kind.downcase}"
  seconds, base = medians(-> { moving_from(name, late) }, -> { moving_from(name, 0) })
  row "wait for a 10-minute #{kind} to move on from 590 s, against from 0", ratio(seconds, base),
      at_most: 1.5, unit: "x", note: "#{ms(seconds)} / #{ms(base)}"
end
Audio.__reset__

seconds, = medians(-> { time { Bench.run_filter(8192, 44_100) } }, rounds: 5)
row "the filter with 8192 taps, stereo, against real time", ratio(1, seconds), at_least: 20, unit: "x"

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
%w[ogg mp3 flac wav w64].each { Sounds.tone(stage.path("long.#{_1}"), seconds: 600) }
FileUtils.cp(stage.path("long.mp3"), stage.path("seeker.mp3"))
