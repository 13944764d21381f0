# The fox on the map, a Spine skeleton.
class Fox
  attr_reader :cell

  def initialize(viewport, cell)
    @cell = cell
    x, y = Island.foot(cell)
    @skeleton = Spine.new("Models/Fox/fox.atlas", "Models/Fox/fox.json", viewport)
    @skeleton.x, @skeleton.y, @skeleton.z = x - Graphics.width / 2, y - Graphics.height / 2, y
    @skeleton.zoom_x = @skeleton.zoom_y = 0.75
  end

  # Once, on a track above its idling.
  def cheer
    @skeleton.set_animation(1, "cheer", false)
  end

  def update
    @skeleton.update
  end
end
