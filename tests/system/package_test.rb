test "the release holds a player that runs, its notices, and no stand-in" do
  zip = desktop.run("ruby", Project.path("tools/lib/package.rb")).lines.last.chomp
  game = stage("puts Color.new(1, 2, 3)")
  desktop.run("unzip", "-j", zip, "-d", game.path("release"))
  files = Dir.children(game.path("release"))
  assert_equal ["Lumenvex.exe", "Lumenvex.ini"], files.grep_v(/\.txt$/).sort
  assert_match(/Permission is hereby granted/, File.read(game.path("release/miniaudio.txt")))

  FileUtils.cp(game.path("release/Lumenvex.exe"), game.program)
  player = start(game)
  assert_equal [0, "(1,2,3,255)\n"], [player.exit_status, player.output]
end
