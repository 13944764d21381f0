BLACK, RED, BLUE = [0, 0, 0], [255, 0, 0], [0, 0, 255]

# A red screen whose lower right quarter is blue.
PICTURE = <<~RUBY.freeze
  picture = Sprite.new
  picture.bitmap = Bitmap.new(544, 416)
  picture.bitmap.fill_rect(0, 0, 544, 416, Color.new(255, 0, 0))
  picture.bitmap.fill_rect(272, 208, 272, 208, Color.new(0, 0, 255))
RUBY

def start_game(setup = "", **options, &block)
  @player = serve(setup, each_frame: "Graphics.update; Input.update", **options, &block)
  point_at game_window, 5, 5
end

def window_of_size(*size) = wait_until("a window of #{size}") { game_window.then { _1 if size == [_1.width, _1.height] } }

# Waits until the display shows PICTURE in just this part of a window, with black around it.
def expect_picture(window, left, top, width, height)
  right, bottom, middle_x, middle_y = left + width - 1, top + height - 1, left + width / 2, top + height / 2
  expected = { [left + 1, top] => RED, [right - 1, bottom] => BLUE, [middle_x + 1, middle_y + 1] => BLUE,
               [middle_x - 2, bottom] => RED, [right - 1, middle_y - 2] => RED }
  expected.merge!([left - 1, middle_y] => BLACK, [right + 2, middle_y] => BLACK) if left > 0
  places = expected.keys.map { |x, y| [window.x + x, window.y + y] }
  @player.await("the picture") { display_colors(*places) == expected.values }
end

def expect_click(window, client, game)
  @player.ask("clicks.clear")
  point_at window, *client
  xdotool "click", 1
  @player.await_answer [game], "clicks"
end

test "the picture and the pointer follow a resized window, and Alt+Enter into fullscreen and back" do
  @player = serve("#{PICTURE}clicks = []",
                  each_frame: "Graphics.update; Input.update; clicks << [Mouse.x, Mouse.y] if Mouse.click?")
  expect_picture game_window, 0, 0, 544, 416

  @player.ask("Graphics.resize_window(1088, 208)")
  window = window_of_size(1088, 208)
  expect_picture window, 0, 0, 1088, 208
  expect_click window, [101, 50], [50, 100]

  # 960 / 416 enlarges the 544 pixels to 1255.4, which leaves bars of 12.3.
  xdotool "key", "alt+Return"
  @player.await_answer true, "Graphics.fullscreen"
  display = window_of_size(Desktop::WIDTH, Desktop::HEIGHT)
  expect_picture display, 12, 0, 1256, 960
  expect_click display, [1000, 100], [428, 43]
  expect_click display, [1275, 500], [543, 216]
  holding("Down") { @player.await_answer 2, "Input.dir4" }

  xdotool "key", "alt+Return"
  @player.await_answer false, "Graphics.fullscreen"
  wait_until("the window as it was") { game_window == window }
  expect_picture window, 0, 0, 1088, 208
  expect_click window, [1087, 207], [543, 414]
end

test "the display dims the picture in proportion to the brightness" do
  start_game(PICTURE)
  window = game_window
  places = [[window.x + 10, window.y + 10], [window.x + 500, window.y + 400]]
  { 128 => [[128, 0, 0], [0, 0, 128]], 64 => [[64, 0, 0], [0, 0, 64]], 255 => [RED, BLUE] }.each do |level, colors|
    @player.ask("Graphics.brightness = #{level}")
    @player.await("brightness #{level} on the display") { display_colors(*places) == colors }
  end
end

test "a fullscreen game gets its device back after a switch to another program" do
  start_game("#{PICTURE}Graphics.fullscreen = true; def LVX.focus_out = puts(:out)")
  display = window_of_size(Desktop::WIDTH, Desktop::HEIGHT)
  expect_picture display, 12, 0, 1256, 960
  focus nil
  @player.expect "out"
  post_message display, 0x0112, 0xF120 # WM_SYSCOMMAND, SC_RESTORE
  focus display
  expect_picture display, 12, 0, 1256, 960

  @player.ask("Graphics.__reset__")
  assert_equal false, window_of_size(544, 416).topmost
end

test "F2 shows the frame rate in the title, and the system menu opens the About dialog" do
  start_game(PICTURE, ini: { "Title" => "Quest" })
  xdotool "key", "F1", "Alt_L", "F2"
  wait_until("the frame rate") { game_window.title.match?(/\AQuest - FPS: [1-9]\d*\z/) }
  xdotool "key", "F2"
  wait_until("the plain title") { windows.map(&:title) == ["Quest"] }

  [-> { xdotool "key", "Return" }, -> { xdotool "key", "Escape" }, -> { close dialog }].each do |dismiss|
    xdotool "key", "alt+space"
    window_of_class("#32768")
    xdotool "key", "Up", "Up", "Return" # the last entry but one
    about = dialog
    assert_equal ["关于 Lumenvex", "Lumenvex", "OK"], [about.title, *about.texts.values_at(1, -1)]
    across_icon = (0...60).map { [about.x + _1, about.y + about.height * 3 / 8] }
    wait_until("the dialog to paint") { (display_colors(*across_icon).uniq - [RED, BLUE, BLACK]).size > 5 }
    dismiss.call
    wait_until("the dialog to close") { windows.one? }
    expect_picture game_window, 0, 0, 544, 416
  end
end

test "without the focus the game stops, unless it runs in the background; keys and pads are forgotten" do
  start_game(<<~RUBY) { _1.install_binary("xinput1_3.dll") }
    ENV["XINPUT_PAD0"] = "4096 0 0 0 0 0 0"
    $calls = []
    def LVX.note(call)
      $calls << [call, Graphics.frame_count, Input.press?(:SHIFT)]
      puts call
      raise "this is swallowed"
    end
    def LVX.focus_out = note(:out)
    def LVX.focus_in = note(:in)
  RUBY
  window = game_window
  held = "[Input.press?(:SHIFT), Input::Controller.first_state&.press?(:A)]"
  holding "Shift_L" do
    @player.await_answer [true, true], held
    focus nil
    @player.expect "out"
    focus window
    @player.expect "in"
    frame = @player.ask("$calls[0][1]")
    assert_equal [[:out, frame, false], [:in, frame, false]], @player.ask("$calls")
  end

  @player.ask("Graphics.background_exec = true; $calls.clear")
  focus nil
  @player.await_answer [false, nil], held
  @player.await_answer true, "$calls.any? && Graphics.frame_count > $calls[0][1] + 3"
  focus window
  @player.await_answer [false, true], held
  @player.await_answer %i[out in], "Graphics.update; $calls.map(&:first)"
end

{
  # Unpaced frames never sleep in the runtime, so the message is handled by the wait itself.
  "in the middle of Graphics.wait" => "Graphics.frame_rate = 1_000_000; puts :ready; Graphics.wait(1_000_000_000)",
  "while a script merely loops" => "puts :ready; loop {}",
  "while the game waits for the focus" => "def LVX.focus_out = puts(:ready); Graphics.wait(1_000_000_000)",
}.each do |moment, script|
  test "closing the window #{moment} ends the process with status 0" do
    player = serve
    window = game_window
    player.tell("#{script}; Input.update; Mouse.set_pos(0, 0); Graphics.update; exit 1")
    focus nil if script.include?("focus_out")
    player.expect "ready"
    close window
    assert_equal [0, "ready\n"], [player.exit_status, player.output]
  end
end
