load "./support/pictures.rb"

# Stands in for the sound: notes what a movie asks of it.
module Audio
  class << self
    attr_accessor :calls, :on_me_play

    def me_play(*arguments) = (calls << [:me_play, *arguments]; on_me_play&.call)
    def bgm_stop = calls << [:bgm_stop]
  end
end

Audio.calls = []
teardown { Audio.calls, Audio.on_me_play = [], nil }

LOSSY = 12

def movie(name) = keep(Sprite.new).tap { _1.start_video("Movies/#{name}") }

# Red over blue on the left; on the right, green, then white from the sixth of its ten frames on.
def assert_frame(right, width, height, picture = screen)
  assert_pixels({ [0, 0] => RED, [0, height - 1] => BLUE, [4, height - 5] => BLUE,
                  [width - 1, 0] => right, [width - 1, height - 1] => right }, picture, within: LOSSY)
end

def finish(sprite) = (sprite.update while sprite.video_playing?)

test "frames come upright and in order, also when their rows are padded" do
  { "silent.wmv" => 64, "padded.wmv" => 66 }.each do |name, width|
    sprite = movie(name)
    assert_equal [true, width, 48, Rect.new(0, 0, width, 48), "Video"],
                 [sprite.video_playing?, sprite.video_width, sprite.video_height, sprite.src_rect, sprite.effect_name]
    sleep 0.5 # The whole movie is now overdue, and still each update shows just one frame more.
    5.times { sprite.update }
    assert_frame GREEN, width, 48
    sprite.update
    assert_frame WHITE, width, 48
    5.times { sprite.update }
    assert_equal [false, 0, 0], [sprite.video_playing?, sprite.video_width, sprite.video_height]
    assert_frame WHITE, width, 48
    sprite.dispose
  end
  assert_equal [[], []], [Audio.calls, Dir["Movies/{silent,padded}.wav*"]]
end

test "frames wait for their time" do
  began = nil
  Audio.on_me_play = -> { began = Time.now }
  finish movie("sound.wmv")
  assert Time.now - began > 0.4
end

test "the sound goes into a file beside the movie, once, and plays as an ME" do
  wav = "Movies/片頭 \#{1}.v2.wav"
  File.binwrite("#{wav}.part", "left by an interrupted play" * 10_000)
  sprite = movie("片頭 \#{1}.v2.wmv")
  (call, path, *levels), *others = Audio.calls
  assert_equal [:me_play, [100, 100], []], [call, levels, others]
  assert File.identical?(wav, path.dup.force_encoding("UTF-8"))
  refute File.exist?("#{wav}.part")

  bytes = File.binread(wav)
  assert_equal ["RIFF", bytes.size - 8, "WAVEfmt ", 16, 1, 2, 44_100, 176_400, 4, 16, "data", bytes.size - 44],
               bytes.unpack("a4Va8VvvVVvva4V")
  left = bytes.unpack("@44s*").each_slice(2).map(&:first)
  assert_near 17_640, left.size, 4096
  assert_near 44, left[4410, 4410].each_cons(2).count { |a, b| a < 0 && b >= 0 }, 1, "periods of 440 Hz in 0.1 s"

  finish sprite
  assert_frame WHITE, 64, 48
  File.binwrite(wav, "kept")
  sprite.start_video("Movies/片頭 \#{1}.v2") # without its extension, the name now finds the sound file first
  assert_equal ["kept", 2], [File.binread(wav), Audio.calls.size]
end

test "a sound file that cannot be written in full does not appear, and the movie plays" do
  Dir.mkdir("Movies/blocked.wav.part")
  finish movie("blocked.wmv")
  assert_frame WHITE, 64, 48
  refute File.exist?("Movies/blocked.wav")
end

test "a file that cannot be played raises, and leaves the sprite as it was" do
  sprite = movie("silent.wmv")
  bitmap = sprite.bitmap
  %w[missing empty text cut_header cut_packets scrambled sound_only].each do |name|
    assert_raises(RGSSError, "failed to play video file") { sprite.start_video("Movies/bad/#{name}.wmv") }
  end
  assert_equal [true, bitmap, [], []], [sprite.video_playing?, sprite.bitmap, Audio.calls, Dir["Movies/bad/*.wav*"]]
end

test "damage among the packets ends the movie like its last frame" do
  finish movie("damaged.wmv")
end

test "a movie runs to its end without a bitmap that can take its frames" do
  small = solid(RED, 64, 47)
  [small, nil, solid(RED, 64).tap(&:dispose)].each { finish with(movie("silent.wmv"), bitmap: _1) }
  assert_pixel RED, at: [0, 0], of: small
end

test "Audio.me_play may raise or dispose the sprite" do
  sprite = keep(Sprite.new)
  Audio.on_me_play = -> { raise IOError }
  assert_raises(IOError) { sprite.start_video("Movies/sound.wmv") }
  refute sprite.video_playing?
  Audio.on_me_play = -> { sprite.dispose }
  sprite.start_video("Movies/sound.wmv")
  assert_raises(RGSSError, "disposed sprite") { sprite.video_playing? }
end

test "Graphics.play_movie fills the screen until the movie ends" do
  wait, last = Graphics.method(:wait), nil
  Graphics.define_singleton_method(:wait) { |frames| wait.call(frames); last&.dispose; last = snap_to_bitmap }
  square(WHITE, z: 9998)
  Graphics.play_movie("Movies/sound.wmv")
  assert_frame WHITE, Graphics.width, Graphics.height, keep(last)
  assert_equal %i[me_play bgm_stop], Audio.calls.map(&:first)
  assert_pixels({ [0, 0] => WHITE, [300, 200] => BLACK })
  assert_raises(RGSSError, "failed to play video file") { Graphics.play_movie("Movies/missing") }
ensure
  Graphics.define_singleton_method(:wait, wait)
end
__END__
picture = lambda do |width|
  ["-f", "lavfi", "-i", "color=0x00FF00:size=#{width}x48:rate=25:duration=0.4,drawbox=c=white:t=fill:enable='gte(n,5)'," \
                        "drawbox=w=32:h=16:c=red:t=fill,drawbox=y=16:w=32:c=blue:t=fill"]
end
sound = %w[-f lavfi -i sine=440:duration=0.4]
encode = lambda do |inputs|
  desktop.run("ffmpeg", "-y", *inputs, *%w[-c:v wmv2 -q:v 1 -c:a wmav2 -ac 2], stage.path("encoded.wmv"))
  File.binread(stage.path("encoded.wmv"))
end
whole = encode.(picture.(64) + sound)
{
  "silent" => encode.(picture.(64)), "padded" => encode.(picture.(66)),
  "sound" => whole, "blocked" => whole, "片頭 \#{1}.v2" => whole,
  "damaged" => whole.dup.tap { _1[-5000, 4000] = Random.new(1).bytes(4000) },
  "bad/empty" => "", "bad/text" => "no movie" * 1000, "bad/sound_only" => encode.(sound),
  "bad/cut_header" => whole[0, 200], "bad/cut_packets" => whole[0, whole.size / 2],
  "bad/scrambled" => whole.dup.tap { _1[30, 400] = Random.new(1).bytes(400) },
}.each { |name, bytes| stage.write("Movies/#{name}.wmv", bytes) }
