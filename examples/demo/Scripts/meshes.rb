# The corners of the two triangles that make a square.
QUAD = [[0, 0], [1, 0], [0, 1], [0, 1], [1, 0], [1, 1]]

# A textured strip of triangles, bent and shaded by a wave.
class Banner < Geometry
  SEGMENTS = 8

  def initialize(viewport, cell)
    super(viewport)
    self.bitmap = Bitmap.new("Graphics/Props/banner")
    x, self.z = Island.foot(cell)
    @left, @top = x + 1, z - 76
    each_point { |triangle, vertex, along, down| set_point_texcoord(triangle, vertex, along.fdiv(SEGMENTS), down) }
  end

  def update
    folds = (0..SEGMENTS).map do |along|
      phase = along * 0.9 - Graphics.frame_count * 0.1
      shade = 215 + 40 * Math.cos(phase)
      [@left - along * 5, @top + Math.sin(phase) * along * 0.5, Color.new(shade, shade, shade)]
    end
    each_point do |triangle, vertex, along, down|
      x, y, color = folds[along]
      set_point_position(triangle, vertex, x, y + down * 24)
      set_point_color(triangle, vertex, color)
    end
  end

  private

  def each_point
    (SEGMENTS * 6).times do |point|
      along, down = QUAD[point % 6]
      yield point / 3, point % 3, point / 6 + along, down
    end
  end
end

# The lighthouse's beam: two triangles, turned by their matrix alone.
class Beam < Geometry
  def initialize(x, y)
    super()
    self.bitmap = Bitmap.new("Graphics/Effects/beam")
    @x, @y, @angle = x, y, 3.3
    QUAD.each_with_index do |(u, v), point|
      set_point_texcoord(point / 3, point % 3, u, v)
      set_point_position(point / 3, point % 3, u * 780 - 12, v * 460 - 230)
    end
    self.z = 5
  end

  # It sweeps level with the sea, so its circle is seen flattened.
  def update
    @angle -= 0.006
    cos, sin = Math.cos(@angle), Math.sin(@angle)
    set_transform_matrix(cos, -sin, 0, @x,
                         sin * 0.6, cos * 0.6, 0, @y,
                         0, 0, 1, 0,
                         0, 0, 0, 1)
  end
end
