# Walks from cell to cell, in the direction that is held or along the shortest way to a click.
class Hero < Sprite
  STEPS = { 2 => [0, 1], 4 => [-1, 0], 6 => [1, 0], 8 => [0, -1] }

  attr_reader :cell

  def initialize(viewport, cell)
    super(viewport)
    self.bitmap = Bitmap.new("Graphics/Characters/hero")
    self.ox, self.oy = 24, 50
    self.x, self.y = Island.foot(cell)
    @cell, @facing, @route, @walked = cell, 2, [], 0
    update
  end

  # Yields the cell that the hero walks into, when something is in the way.
  def steer
    clicked = Controls.clicked_cell
    @route = route_to(clicked) if clicked
    return if moving?

    @route = [Controls.direction] if Controls.direction != 0
    return if @route.empty?

    @facing = @route.shift
    ahead = beside(@cell, @facing)
    return yield(ahead) unless Island.walkable?(ahead)

    @cell = ahead
    Audio.se_play("Audio/SE/step", 45, 90 + rand(30))
  end

  def update
    super
    stride = 0
    if moving?
      self.x += STEPS[@facing][0] * 4
      self.y += STEPS[@facing][1] * 4
      stride = (@walked += 1) / 5 % 4
    end
    self.z = y
    src_rect.set(stride * 48, (@facing / 2 - 1) * 56, 48, 56)
  end

  private

  def moving?
    [x, y] != Island.foot(@cell)
  end

  def beside(cell, direction)
    [cell[0] + STEPS[direction][0], cell[1] + STEPS[direction][1]]
  end

  # The directions that lead there, found breadth first. The goal itself may be taken.
  def route_to(goal)
    routes = { @cell => [] }
    queue = [@cell]
    until queue.empty? || routes[goal]
      from = queue.shift
      STEPS.each_key do |direction|
        to = beside(from, direction)
        next if routes[to]

        routes[to] = routes[from] + [direction]
        queue << to if Island.walkable?(to)
      end
    end
    routes[goal] || []
  end
end
