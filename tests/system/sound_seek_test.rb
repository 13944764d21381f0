# A seek in a sound can take long: here, one into a FLAC file whose header promises an hour, while after five
# seconds of sound the file holds only zeros, searched through for the frame.

# The file's frames, then zeros up to 1.5 GB, which take no room on disk. Its STREAMINFO states an hour, and
# its seek table becomes padding.
def promise_an_hour(path)
  Sounds.tone(path, seconds: 5)
  bytes = File.binread(path)
  info = bytes[18, 8].unpack1("Q>")
  bytes[18, 8] = [(info & ~(2**36 - 1)) | (3600 * 44_100), 0].pack("Q>")[0, 8]
  bytes[26, 16] = "\0" * 16 # its MD5 signature
  at = 42
  loop do
    type, size = bytes[at].ord, bytes[at + 1, 3].unpack1("H*").hex
    bytes[at] = ((type & 0x80) | 1).chr if type & 0x7F == 3
    at += 4 + size
    break if type & 0x80 != 0
  end
  File.open(path, "wb") { |file| file.write(bytes); file.truncate(1500 << 20) }
end

test "a seek that is no longer wanted stops, and a game that ends during one ends at once" do
  game = stage(<<~RUBY, ini: { "OverwriteAudio" => 1 }) { promise_an_hour(_1.path("hour.flac")) }
    Audio.bgm_play("hour", 100, 100, 1800 * 44_100)
    sleep 0.2
    Audio.bgm_stop
    # The seeks are made one after the other.
    asked = Time.now
    Audio.bgs_play("hour", 100, 100, 44_100)
    sleep 0.01 while Audio.bgs_pos == 44_100 && Time.now - asked < 20
    p Audio.bgs_pos > 44_100
    Audio.bgm_play("hour", 100, 100, 1800 * 44_100)
    sleep 0.2
  RUBY
  player = start(game)
  assert_equal [0, "true\n"], [player.exit_status(limit: 15), player.output]
end
