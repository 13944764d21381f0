# Under Wine, Windows Media starts its decoders on the first open of a movie. Without room for them it ends the
# process, hangs, or opens no movie for the rest of the run.

test "a movie asked for while the script holds all the memory raises, and plays once the memory is back", fills_memory: true do
  player = serve(<<~'RUBY') do |stage|
    $made = []

    def fill(size)
      loop { $made << "." * size }
    rescue NoMemoryError
      $made.size
    end

    def play
      sprite = Sprite.new
      sprite.start_video("intro")
      [sprite.video_playing?, sprite.video_width]
    rescue RGSSError => error
      error.message
    ensure
      sprite.update while sprite.video_playing?
      sprite.bitmap&.dispose
      sprite.dispose
    end
  RUBY
    desktop.run("ffmpeg", *%w[-f lavfi -i color=size=64x48:rate=25:duration=0.4 -f lavfi -i sine=440:duration=0.4
                              -c:v wmv2 -c:a wmav2], stage.path("intro.wmv"))
  end
  player.ask("fill(8 << 20)", limit: 120)
  assert_equal "failed to play video file", player.ask("play")
  player.ask("$made.clear; GC.start")
  assert_equal [true, 64], player.ask("play")
end
