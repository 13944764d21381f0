# Lantern Isle: light three lanterns, and a boat finds its way home.
%w[controls island hero lantern fox meshes night message title game].each { |name| load "./Scripts/#{name}.rb" }

Font.default_name = ["Liberation Sans", "Arial"]
Font.default_out_color = Color.new(14, 12, 40)
Graphics.filter = 1

Audio.bgm_play("Audio/BGM/lullaby", 75)
Audio.bgs_play("Audio/BGS/surf", 35)
Title.show

$game = Game.new
$game.play
