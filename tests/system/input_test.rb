# The scripts here call Input.update only when asked to, so that each test decides what falls into a frame.
def start_game(&block)
  @player = serve(&block)
  @window = game_window
  deliver
end

# Waits until everything that was sent has arrived: a move of the pointer queues up behind it.
def deliver
  @spot = @spot.to_i + 1
  point_at @window, @spot, 7
  @player.await_answer [@spot, 7], "[Mouse.x, Mouse.y]"
end

def next_frame(query)
  deliver
  @player.ask("Input.update; #{query}")
end

test "key presses reach the script, and a release counts even while Alt is down" do
  start_game
  tests = "[Input.press?(:c), Input.trigger?('C'), Input.repeat?(13), Input.press_key?(90), Input.trigger_key?(90), " \
          "Input.repeat_key?(90)]"
  holding "z" do
    assert_equal [true] * 6, next_frame(tests)
    assert_equal [true, false, false] * 2, next_frame(tests)
    assert_equal [true, false, true] * 2, next_frame("21.times { Input.update }; #{tests}")
  end
  assert_equal [false] * 6, next_frame(tests)
  holding("F1") { assert next_frame("Input.trigger?(:F1)"), "an accelerator is a key as well" }

  holding "Left", "Up" do
    assert_equal [8, 7, 37, 38], next_frame("[Input.dir4, Input.dir8, Input.recent_triggered, Input.recent_pressed]")
    holding("Alt_L", "x") { xdotool "keyup", "Left", "Up" }
    assert_equal [0, 0], next_frame("[Input.dir8, Input.recent_triggered]"), "what goes down with Alt does not count"
  end
end

test "clicks, double clicks and wheel turns belong to one frame" do
  start_game
  events = "%i[down? click? up? dbl_clk? press?].map { |query| %i[L R M].select { Mouse.send(query, _1) }.join }"
  xdotool "click", 1
  assert_equal ["L", "L", "L", "", ""], next_frame(events)
  xdotool "click", "--repeat", 2, "--delay", 1, 2
  assert_equal ["M", "M", "M", "M", ""], next_frame(events)
  begin
    xdotool "click", 3, "mousemove_relative", 50, 0, "mousedown", 3
    assert_equal ["R", "R", "", "", "R"], next_frame(events)
    assert_equal [true, true, false, false], next_frame("[Mouse.press?, Mouse.press?(3), Mouse.press?(5), Mouse.down?]")
  ensure
    xdotool "mouseup", 3
  end
  xdotool "click", 4, "click", 4, "click", 5, "click", 4
  assert_equal [240, true], next_frame("[Mouse.scroll, Mouse.move]")
  assert_equal [0, false], @player.ask("Input.update; [Mouse.scroll, Mouse.move]")
end

test "a script moves, confines, scales, hides and replaces the cursor" do
  start_game do |stage|
    desktop.run("convert", "-size", "32x32", "xc:red", "ico:#{stage.path("red.cur")}")
    File.binwrite(stage.path("red.cur"), "\x02", 2) # an icon and a cursor differ in this byte
  end
  arrow = cursor
  assert arrow
  cursor_after = lambda do |code|
    @player.ask(code)
    deliver
    cursor
  end
  assert_equal nil, cursor_after["Mouse.visible = false"]
  red = cursor_after["Mouse.set_cursor('red.cur')"]
  refute [nil, arrow].include?(red), "a cursor from a file shows even while hidden"
  refute [nil, red].include?(cursor_after["Mouse.sys_cursor"])
  assert_equal arrow, cursor_after["Mouse.visible = true; Mouse.set_cursor('missing.cur')"]

  {
    "Mouse.set_size(2); Mouse.set_pos(101, 50)" => [50, 25],
    "Mouse.set_size(0); Mouse.set_pos(102, 50)" => [102, 50],
    "Mouse.clip(200, 10, 20, 30)" => [200, 39],
    "Mouse.clip && Mouse.set_pos(300, 300)" => [300, 300],
  }.each do |code, position|
    assert_equal true, @player.ask(code)
    @player.await_answer position, "[Mouse.x, Mouse.y]"
  end
end

test "buttons released outside the window are released, and the pointer is followed until then" do
  start_game
  outside = ->(distance) { [@window.width + distance, 10] }
  xdotool "mousedown", 1, "mousedown", 3
  begin
    assert_equal [true, true], next_frame("[Mouse.press?(:L), Mouse.press?(:R)]")
    xdotool "mousemove", @window.x + outside[40][0], @window.y + 10
    @player.await_answer outside[40], "[Mouse.x, Mouse.y]"
    xdotool "mouseup", 1, "mousemove_relative", 30, 0
    @player.await_answer outside[70], "[Mouse.x, Mouse.y]"
    assert_equal [false, true, true], @player.ask("Input.update; [Mouse.press?(:L), Mouse.press?(:R), Mouse.up?(:L)]")
    xdotool "mouseup", 3
    assert_equal [false, true], next_frame("[Mouse.press?, Mouse.up?(:R)]")
  ensure
    xdotool "mouseup", 1, "mouseup", 3
  end
end

test "a button whose capture is cancelled is released at once" do
  start_game
  xdotool "mousedown", 1
  begin
    assert_equal [true], next_frame("[Mouse.press?(:L)]")
    post_message @window, 0x001F # WM_CANCELMODE, as Windows sends when another window comes to the front
    assert_equal [false, true], next_frame("[Mouse.press?(:L), Mouse.up?(:L)]")
  ensure
    xdotool "mouseup", 1
  end
end
