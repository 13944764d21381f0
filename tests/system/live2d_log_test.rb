require Project.path("tests/fixtures/live2d_doll")

test "the debugger's log tells what became of a model's files, in lines of 255 characters at most" do
  game = stage(<<~RUBY) do |stage|
    2.times { L2D.new("", "real.model3.json") }
    doll = L2D.new("", "doll.model3.json")
    doll.set_expression("x" * 300)
    2.times { doll.set_motion("Step", 0) }
    Graphics.background_exec = true
    Graphics.update until doll.get_param("Slide") == 80
  RUBY
    real = { "real.model3.json" => Live2DDoll.setting(Moc: "real.moc3"), "real.moc3" => "MOC3\3\0\0\0" }
    Live2DDoll.files("", real).each { |name, bytes| stage.write(name, bytes) }
  end
  player = start(game, env: { "WINEDEBUG" => "-all,warn+debugstr" })
  assert_equal 0, player.exit_status, "the end, with a model still alive"

  log = player.output.scan(/OutputDebugStringA "(.*)"/).flatten - ['\n']
  moc = log.index("[APP]create buffer: real.moc3 ")
  assert_equal ["[APP]load model setting: real.model3.json", "[APP]create buffer: real.model3.json ",
                "[APP]delete buffer: real.model3.json", "[APP]create model: real.moc3"], log[moc - 4, 4]
  assert_match(/needs a player that was built with the Cubism SDK/, log[moc + 1])
  assert_equal ["[APP]unreadable file: real.moc3", "[APP]delete buffer: real.moc3"], log[moc + 2, 2]
  assert_equal 1, player.output.scan("This build reads no .moc3 files").size, "said once on the console"
  assert_equal "file open error", log[log.index("[APP]create buffer: late.motion3.json ") + 1]
  assert_equal ["[APP]expression: [".ljust(255, "x"), "[APP]expression[".ljust(255, "x"), "[APP]start motion: [Step_0]",
                "[APP]can't start motion.", '[CSM][I]footfall is fired on LAppModel!!\n'], log.last(5)
end
