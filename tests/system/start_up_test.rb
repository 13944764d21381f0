def replace_in_runtime(stage, old, new) = stage.write(Stage::RUNTIME, File.binread(stage.path(Stage::RUNTIME)).sub(old.b, new.b))

def expect_error_box(player, title, text)
  box = dialog
  assert_equal [title, text], [box.title, box.texts.max_by(&:size)]
  close box
  assert_equal 0, player.exit_status
  assert_equal "", player.output, "no script runs"
end

{
  "a missing library" => ["加载RGSS核心库失败 没有.dll。", ->(stage) do
    stage.write("Game.ini", "\uFEFF[Game]\r\nTitle=My Game\r\nLibrary=没有.dll\r\n".encode("UTF-16LE"))
  end],
  "a library of another build" => ["错误的DLL文件。", ->(stage) do
    replace_in_runtime stage, "\x84\x00\x00\x00\x8B\x4D\x18\xCC", "\x84\x00\x00\x00\x8B\x4D\x19\xCC"
  end],
  "a library that is too small" => ["错误的DLL文件。", ->(stage) { stage.ini("Library" => "d3dcompiler_47.dll") }],
  "a missing export" => ["获取RGSS核心库导出函数失败 RGSSEval。", ->(stage) do
    replace_in_runtime stage, "\0RGSSEval\0", "\0RGSSEvaz\0"
  end],
  "a missing run-time package" => ["没有发现 RGSS-RTP Standard。", ->(stage) { stage.ini("RTP" => "Standard") }],
  "a text that is too long" => ["没有发现 RGSS-RTP #{"x" * 1009}", ->(stage) { stage.ini("RTP" => "x" * 2000) }],
  "a failing extension" => ["RGSS扩展库初始化失败 RGSSExInitialize。", ->(stage) do
    File.write(stage.path("Game.ini"), "[Standin]\r\nExInitialize=0\r\n", mode: "a")
  end],
}.each do |fault, (text, spoil)|
  test "#{fault} is reported in a message box" do
    expect_error_box play("puts 1", ini: { "Title" => "My Game" }) { instance_exec(_1, &spoil) }, "My Game", text
  end
end

test "without a configuration file the defaults apply" do
  expect_error_box play("puts 1") { File.delete(_1.path("Game.ini")) }, "Untitled", "加载RGSS核心库失败 RGSS301.dll。"
end

test "a malformed configuration gives the defaults, and the optional export may be missing" do
  serve do |stage|
    replace_in_runtime stage, "\0RGSSExInitialize\0", "\0RGSSExInitializz\0"
    File.binwrite(stage.path("Game.ini"), "ScreenWidth=wide\r\nScreenHeight=-4\r\n\xFF\x01=\r\n[[", mode: "a")
  end
  assert_equal ["Untitled", 544, 416], game_window.to_h.values_at(:title, :width, :height)
end

test "a game starts with its configured title and size, in a folder with any name" do
  player = serve(name: "游戏 é", ini: { "Title" => "Quest", "ScreenWidth" => 640, "ScreenHeight" => 480 })
  window = game_window
  assert_equal ["Quest", 640, 480], [window.title, window.width, window.height]
  assert_near [Desktop::WIDTH / 2, Desktop::HEIGHT / 2], [window.x + 320, window.y + 240], 30, "centred"
  assert player.ask("File.exist?('Game.ini')"), "the working directory is the program's folder"
  assert_equal 10**16 + 2, player.ask("(1e16 + 2.9999).to_i"), "Floats are rounded once"
end

{
  [] => '["archive", false, false, true]',
  ["latest"] => '["disk", true, false, true]',
  ["btest"] => '["disk", true, true, true]',
}.each do |words, expected|
  test "the command line #{words} sets the test flags and chooses the archive" do
    script = ->(place) { "p [#{place.dump}, $TEST, $BTEST, $LVX]" }
    player = start(stage(script["disk"]) { _1.pack("main.rb" => script["archive"]) }, *words)
    assert_equal [0, "#{expected}\n"], [player.exit_status, player.output]
  end
end

test "tools/run passes on the output and the status of a script that fails" do
  Dir.mktmpdir do |folder|
    File.write("#{folder}/main.rb", "puts 'before'\ndef boom = raise('out of cheese')\nboom\n")
    output, errors, status = Open3.capture3("ruby", Project.path("tools/lib/run.rb"), "--headless", folder)
    assert_equal ["before\n", 1], [output, status.exitstatus]
    assert_match(/main\.rb:2:in `boom': out of cheese.*main\.rb:3/m, errors)
  end
end
