# A stone lantern, whose light swells once it is lit.
class Lantern
  attr_reader :cell, :radius

  def initialize(viewport, night, cell)
    @cell, @night, @radius = cell, night, 0.0
    @sprite = Island.prop(viewport, "lantern", cell)
  end

  def x
    @sprite.x
  end

  def y
    @sprite.y
  end

  def lit?
    !@flame.nil?
  end

  def light
    Audio.se_play("Audio/SE/kindle", 80)
    @sprite.bitmap.dispose
    @sprite.bitmap = Bitmap.new("Graphics/Props/lantern_lit")
    @sprite.flash(Color.new(255, 240, 200), 30)
    @flame = @night.glow(x, y - 28, 0.7)
  end

  def update
    return unless lit?

    @sprite.update
    @radius += (145 + rand(40) - @radius) * 0.08
    @flame.opacity = @radius * 0.65
  end
end
