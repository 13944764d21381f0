test "a typed line reaches the script once, without its trailing blanks and line end" do
  player = serve(ini: { "ShowConsole" => "10" })
  assert_equal "", player.ask("LVX.console_input")
  console = wait_until("the console") { windows.find { _1.title == "RGSS Console" } }
  xdotool "mousemove", console.x + 5, console.y + 5, "click", 1, "key", "a", "space", "b", "space", "Return"
  assert_equal "a b", player.await("the line") { player.ask("LVX.console_input").then { _1 unless _1.empty? } }
  assert_equal "", player.ask("LVX.console_input")
end
