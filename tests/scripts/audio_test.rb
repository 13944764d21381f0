teardown { Audio.__reset__ }

def eventually(what)
  deadline = Time.now + 60
  until yield
    flunk("never saw #{what}") if Time.now > deadline
    sleep 0.01
  end
end

def playing_slot(id = 5, name = "long") = Audio[id].tap { _1.play(name) }

# A loop that can be read goes on for ever, though it passes 0; any other ends, and stays there.
def readable?(name)
  slot = playing_slot(6, name)
  slot.loop = true
  slot.pos = 1000
  eventually("#{name} moving") { slot.pos != 1000 }
  Array.new(5) { sleep 0.05; slot.pos }.any?(&:positive?)
end

test "play calls take their defaults, the volume curve and the pitch's range" do
  { bgm_play: 1, bgs_play: 2, me_play: 3 }.each do |function, id|
    { [] => [160, 100], [80] => [87, 100], [2**31 - 1, 500] => [200, 200], [-5, -5] => [0, 0] }.each do |given, expected|
      assert_equal nil, Audio.send(function, "long", *given)
      assert_equal expected + [id != 3], [Audio[id].volume, Audio[id].pitch, Audio[id].loop], "#{function} #{given}"
    end
    Audio.send(function, "", "not converted")
    assert_equal 0, Audio[id].pos
  end
  assert_equal 100, playing_slot.volume
  assert_equal 160, Audio[5].tap { _1.play("long", 100) }.volume
end

test "arguments of the wrong number or kind raise" do
  { bgm_play: 4, bgs_play: 4, me_play: 3, se_play: 3 }.each do |function, most|
    assert_arity_error(0, 1) { Audio.send(function) }
    assert_arity_error(most + 1, most) { Audio.send(function, "long", *[1] * most) }
    [[nil], ["long", "loud"], ["long", 1, nil]].each { |given| assert_raises(TypeError) { Audio.send(function, *given) } }
  end
  assert_raises(TypeError) { Audio.bgm_fade("soon") }
  assert_arity_error(4, 3) { Audio[5].play("long", 1, 1, 1) }
  ["text", 5, [1, "2"], [nil]].each { |params| assert_raises(TypeError) { playing_slot.set_filter(0, 0, params) } }
  assert_raises(RGSSError, "can't clone Audio Slot") { Audio[5].clone }
  assert_raises(RGSSError, "can't dup Audio Slot") { Audio[5].dup }
end

test "arguments that change things while they are converted do no harm" do
  name = +"long"
  Audio.bgm_play(name, sly_integer(100) { name.replace("x" * 1000) })
  params = [1.0] * 100
  params[1] = Class.new(Numeric) { define_method(:to_f) { params.clear; Audio.__reset__; GC.start; 1.0 } }.new
  assert_equal nil, playing_slot.set_filter(0, 0, params)
end

test "a fade time is converted, and a negative one stops at once" do
  [-1, 0.5].each do |time|
    Audio.bgs_play("long", 100, 100, 50_000)
    assert Audio.bgs_pos >= 50_000
    Audio.bgs_fade(time)
    assert_equal [0, 0], [Audio.bgs_pos, Audio[2].volume]
  end
end

test "a slot's setters clamp and answer nil, and without a player do nothing" do
  assigned = { volume: 300, pitch: -3, pan: -150, loop: 1, pos: 100_000 }
  read = ->(slot) { %i[volume pitch pan loop].map { slot.send(_1) } }
  [Audio_Slot.new(7), Audio[-1], Audio_Slot.allocate, playing_slot].each do |slot|
    assigned.each { |name, value| assert_equal nil, slot.send("#{name}=", value) }
  end
  assert_equal [0, 0, 0, false, 0, 0], read[Audio[7]] + [Audio[7].pos, Audio[7].get_filter_intensity(0)]
  assert_equal [200, 0, -100, false], read[Audio[5]]
  assert Audio[5].pos >= 100_000
  Audio[5].stop
  Audio[5].loop = true
  assert_equal [200, 0, -100, false, 0], read[Audio[5]] << Audio[5].pos
end

test "a filter's intensity belongs to the filter, and the filter to its player" do
  slot = playing_slot
  intensity_after = lambda do |&change|
    slot.set_filter(3, 1, [1] * 32)
    slot.set_filter_intensity(3, 53)
    change.call
    slot.get_filter_intensity(3)
  end
  assert_equal 53, intensity_after.call { slot.set_filter(3, 2, [1]) }
  assert_equal 0, intensity_after.call { slot.set_filter_intensity(3, -1) }
  assert_equal 100, intensity_after.call { slot.set_filter(3, 0, []) }
  assert_equal 100, intensity_after.call { slot.set_filter(3, 0, nil); slot.set_filter_intensity(3, 10) }
  assert_equal 100, intensity_after.call { slot.clear_filter(3) }
  assert_equal 100, intensity_after.call { slot.play("long") }
  [-1, 8].each do |index|
    slot.set_filter(index, 0, [1])
    slot.set_filter_intensity(index, 50)
    assert_equal 0, slot.get_filter_intensity(index)
  end
end

test "files that cannot be played are silence that ends" do
  ["missing", "", "empty.ogg", "cut.ogg", "noise.wav", "support", "x" * 5000].each do |name|
    Audio.se_play(name)
    playing_slot(5, name).pos = 1
    eventually("the end of #{name[0, 20]}") { Audio[5].pos == 0 }
  end
  %w[missing.mid empty.mid noise.mid].each { Audio.bgm_play(_1) }
end

test "a file of up to 20480 bytes is kept in memory, and a larger one is read each time" do
  names = %w[20480.wav 20481.wav]
  names.each { assert readable?(_1), _1 }
  Audio.__reset__
  eventually("the files closed") { names.all? { |name| File.delete(name) rescue !File.exist?(name) } }
  refute readable?("20481.wav")
  assert readable?("20480.wav")
end

test "a Vorbis file in six channels, whose decoder needs more room than most, plays" do
  assert readable?("six.ogg")
end

test "a burst of random calls leaves the sound working" do
  random = Random.new(6)
  name = -> { %w[long short missing song].sample(random:) }
  calls = [
    *%w[bgm bgs me se].flat_map { |kind| [-> { Audio.send("#{kind}_play", name[]) }] * 3 << -> { Audio.send("#{kind}_stop") } },
    *%w[bgm bgs me].map { |kind| -> { Audio.send("#{kind}_fade", random.rand(300)) } },
    -> { Audio[random.rand(-1..3)].play(name[]) },
    -> { Audio[random.rand(1..3)].pos = random.rand(-10..10_000) },
    -> { Audio[random.rand(1..3)].set_filter(random.rand(8), 0, [0.5, Float::NAN]) },
    -> { Audio.__reset__ },
    -> { sleep random.rand(0.06) },
  ]
  1500.times { calls.sample(random:).call }
  Audio.__reset__
  Audio.bgm_play("long")
  eventually("the music moving") { Audio.bgm_pos > 0 }
end
__END__
stage.ini("OverwriteAudio" => 1)
stage.install_binary("winealsa.drv")
Sounds.tone(stage.path("long.flac"), seconds: 60, rate: 8000)
Sounds.tone(stage.path("short.ogg"), seconds: 0.2)
Sounds.tone(stage.path("six.ogg"), seconds: 1, levels: [0.25] * 6)
Sounds.tone(stage.path("whole.wav"), seconds: 1)
[20_480, 20_481].each { stage.write("#{_1}.wav", File.binread(stage.path("whole.wav"), _1)) }
stage.write("cut.ogg", File.binread(stage.path("short.ogg"), 100))
stage.write("song.mid", Sounds.midi("02 90 3C 40"))
%w[empty.ogg empty.mid].each { stage.write(_1, "") }
%w[noise.wav noise.mid].each { stage.write(_1, Random.new(1).bytes(30_000)) }
