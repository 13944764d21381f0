# The story, and the frame in which all its pieces move.
class Game
  attr_reader :hero, :lanterns, :message, :boat

  def initialize
    @viewport = Viewport.new
    @night = Night.new(@viewport)
    @hero = Hero.new(@viewport, [8, 5])
    @fox = Fox.new(@viewport, Island.cells("F").first)
    @lanterns = Island.cells("L").map { |cell| Lantern.new(@viewport, @night, cell) }
    @message = Message.new
    @pieces = [Island.new(@viewport), Banner.new(@viewport, Island.cells("B").first), @night, @hero, @fox] + @lanterns

    x, y = Island.foot(Island.cells("H").first)
    [-30, 30].each { |side| @night.glow(x + side, y - 21, 0.65) }
  end

  def play
    update
    Graphics.transition(40, "Graphics/Effects/iris", 60)
    say "The lighthouse has gone dark, and a boat is still out in the fog!\n" \
        "It will only wake when all three stone lanterns burn."
    say "Walk up to each with the arrow keys or a pad, or just click on it.\nEscape leaves the island."
    explore until @lanterns.all?(&:lit?)

    wake_lighthouse
    say "You did it! Just look at that beam.\nNow the boat can find its way home.", "glad"
    bring_boat_home
    say "Safe and sound. Thank you, little lamplighter.\nStay as long as you like.", "glad"
    loop { explore }
  end

  private

  def update
    @pieces.each(&:update)
    @message.update(@hero)
    @lanterns.each_with_index { |lantern, index| @night.pool(index, lantern.x, lantern.y, lantern.radius) }
    @night.pool(3, @hero.x, @hero.y, 130)
  end

  def frame
    Graphics.update
    Controls.update
    update
  end

  def say(text, expression = "calm")
    @message.show(text, expression)
    frame while @message.showing?
  end

  def explore
    frame
    @hero.steer { |cell| touch(cell) }
  end

  def touch(cell)
    dark = @lanterns.reject(&:lit?)
    lantern = dark.find { |candidate| candidate.cell == cell }
    if lantern
      lantern.light
      @fox.cheer
    elsif cell == @fox.cell
      say dark.empty? ? "What a fine night this is." : "Just #{dark.size} to go. Follow the road!"
    end
  end

  def wake_lighthouse
    30.times { frame }
    Audio.me_play("Audio/ME/beacon", 80)
    x, y = Island.foot(Island.cells("I").first)
    @night.glow(x, y - 126, 1.3)
    @pieces << Beam.new(x, y - 126)
    60.times { frame }
  end

  def bring_boat_home
    frame until @message.close?
    @viewport.visible = false
    Graphics.play_movie("Movies/homecoming.wmv")
    @viewport.visible = true
    @boat = Island.prop(@viewport, "boat", [18, 10])
    @night.glow(@boat.x + 36, @boat.y - 20, 0.5)
    Audio.bgm_play("Audio/BGM/lullaby", 75)
    Graphics.fadein(30)
  end
end
