require Project.path("tests/fixtures/spine_rig")
require Project.path("tests/fixtures/live2d_doll")

# Under Wine, as under Windows, some names open a device in any folder: a read from COM1 waits for a serial
# port that never sends. Such names must fare as missing files, and the game must end when its script does.
DEVICE_NAMES = %w[COM1 com9.ogg Lpt1 lpt2.mid NUL nul.png CON con.wav AUX PRN.txt].freeze

READS = <<~'RUBY'
  def outcome
    yield
    "nothing"
  rescue StandardError => error
    error.class.name
  end

  # Every kind of file that the player reads, by the name that a script gives.
  KINDS = {
    "picture" => ->(name) { Bitmap.new("Graphics/Pictures/#{name}") },
    "transition" => ->(name) { Graphics.freeze; Graphics.transition(2, "Graphics/Pictures/#{name}") },
    "music" => ->(name) { Audio.bgm_play("Audio/BGM/#{name}") },
    "sound" => ->(name) { Audio.bgs_play("Audio/BGS/#{name}") },
    "musical effect" => ->(name) { Audio.me_play("Audio/ME/#{name}") },
    "sound effect" => ->(name) { Audio.se_play("Audio/SE/#{name}") },
    "slot" => ->(name) { Audio_Slot.new(5).play("Audio/SE/#{name}") },
    "movie" => ->(name) { Sprite.new.start_video("Movies/#{name}") },
    "Spine atlas" => ->(name) { Spine.new("Spine/#{name}", "Spine/rig.json") },
    "Spine skeleton" => ->(name) { Spine.new("Spine/rig.atlas", "Spine/#{name}.skel") },
    "Spine JSON skeleton" => ->(name) { Spine.new("Spine/rig.atlas", "Spine/#{name}.json") },
    "Live2D settings" => ->(name) { L2D.new("Models/", name) },
    "Live2D texture" => ->(name) { L2D.new("Models/", "doll-#{name}.model3.json").dispose },
  }

  outcomes = ARGV_NAMES.to_h do |name|
    [name, KINDS.transform_values { |read| outcome { read.(name) } }]
  end
  sleep 0.5 # the sounds are opened on threads of their own
  Audio.bgm_stop
  Audio.bgs_stop
  p outcomes.to_a
RUBY

test "a game file named like a device is a missing file, of any kind, and the game ends with its script" do
  names = ["missing", *DEVICE_NAMES]
  game = stage("ARGV_NAMES = #{names.inspect}\n#{READS}", ini: { "OverwriteAudio" => 1 }) do |stage|
    %w[Graphics/Pictures Audio/BGM Audio/BGS Audio/ME Audio/SE Movies Fonts].each { stage.write("#{_1}/here.txt", "") }
    SpineRig.files("Spine/").each { |name, bytes| stage.write(name, bytes) }
    names.each do |name|
      doll = Live2DDoll.files("Models/", "doll.model3.json" => Live2DDoll.setting(Textures: ["#{name}.png"]))
      stage.write("Models/doll-#{name}.model3.json", doll.fetch("Models/doll.model3.json"))
      doll.except("Models/doll.model3.json").each { stage.write(_1, _2) }
    end
    DEVICE_NAMES.each { stage.write("Fonts/#{_1}.ttf", "") }
  end
  player = start(game)
  assert_equal 0, player.exit_status(limit: 30)
  outcomes = eval(player.output.lines.last).to_h
  warn outcomes.first(2).inspect
  missing = outcomes.delete("missing")
  assert_equal "Errno::ENOENT", missing["picture"]
  assert_equal "RGSSError", missing["movie"]
  outcomes.each { |name, kinds| assert_equal missing, kinds, name }
end
