# The demo as it is, but that it answers questions between frames and, to save time, draws only every fifth.
WATCHED = <<~RUBY
  load "./support/remote.rb"
  server = Fiber.new { serve(binding) { Fiber.yield } }
  frames = 0
  Graphics.singleton_class.prepend(Module.new do
    define_method(:update) { super().tap { server.resume } if (frames += 1) % 5 == 1 }
  end)
  load "./main.rb"
RUBY

def until_true(code) = @player.await_answer(true, code)

def confirm
  holding("Return") { until_true "Input.press?(:C)" }
  until_true "!Input.press?(:C)"
end

def await_message = until_true("$game&.message&.pause")

def tilt_stick(x) = @player.ask("ENV['XINPUT_PAD0'] = '0 0 0 #{x} 0 0 0'")

def click_cell(x, y)
  point_at @window, x * 32 + 16, y * 32 + 16
  xdotool "click", 1
end

# How much more red than green the screen is along a short line, which is longer than a firefly.
def redness(x, y)
  @player.ask(<<~RUBY)
    screen = Graphics.snap_to_bitmap
    (-8..8).map { screen.get_pixel(#{x} + _1, #{y}) }.map { _1.red - _1.green }
  RUBY
end

test "the demo is played from its title to its end" do
  game = stage("") do |stage|
    stage.copy_from(Project.path("examples/demo"))
    stage.install.ini("Scripts" => "watched.rb")
    stage.install_binary("xinput1_3.dll")
    stage.write("watched.rb", WATCHED)
  end
  @player = start(game)
  until_true "Audio.bgm_pos > 0 && Audio.bgs_pos > 0"
  @window = game_window
  assert_equal "Lantern Isle", @window.title
  point_at @window, 0, 0
  confirm
  2.times { await_message && confirm }

  road_by_the_lantern = [160, 240]
  assert redness(*road_by_the_lantern).min < 25, "the shader makes it night"
  click_cell 11, 5
  until_true "$game.lanterns[1].lit?"
  click_cell 8, 7
  until_true "$game.hero.cell == [8, 7]"
  tilt_stick(-32_768)
  until_true "$game.lanterns[0].lit?"
  tilt_stick 0
  holding("Right") { until_true "$game.lanterns[2].lit?" }

  await_message
  { lamplight: road_by_the_lantern, skeleton: [432, 182], portrait: [108, 368] }.each do |name, point|
    assert redness(*point).max > 25, "the #{name} shows"
  end
  # The source of docs/demo.png.
  @player.ask("Graphics.snap_to_bitmap.save_png('demo.png')")
  FileUtils.cp(game.path("demo.png"), Project.path("build"))
  confirm

  await_message
  assert @player.ask("!$game.boat.nil?")
  assert File.exist?(game.path("Movies/homecoming.wav")), "the movie has played"
  confirm
  holding("Escape") { assert_equal 0, @player.exit_status }
  assert_equal "", @player.output
end
