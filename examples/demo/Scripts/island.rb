# The map, and what stands on it. A cell is [column, row].
class Island
  # ~ sea   = bridge   . sand   s shell   , grass   * flowers   : road   # taken by a house   letters stand on grass
  MAP = <<ROWS.lines.map(&:chomp)
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~,,,,,,~~~~~~~~~~~~~~~~
~~~~,,P###,P,,.~~~~~~~~~~~~~
~~~,P,b#H#*,,C,.~~~~~~###~~~
~~,T,*,,:,,L,,*,~~~~.B#I#P~~
~.,,,,*,:,,:,F,,~~~~,*,:,,,~
~.,L::::::::::::====:::::L,~
~s,,,*,,:,,,*,,,~~~,,,*,,b,~
~~..,,b,:*~~~,,b.~~.b,,,,..~
~~~..,,,,~~~~,,.~~~~..s.r.~~
~~~~.,,C,,~~,,T,s~~~~~~~~~~~
~~~~.s..,,,,,,,..~~~~~~~~~~~
~~~~~~....r....~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
ROWS
  WIDTH, HEIGHT = MAP[0].size, MAP.size
  CELLS = (0...WIDTH).to_a.product((0...HEIGHT).to_a)
  PROPS = { "T" => "tree", "C" => "cherry", "P" => "pine", "b" => "bush", "r" => "rock", "B" => "pole",
            "H" => "cottage", "I" => "lighthouse" }

  # The first ids of the autotiles, and the plain tiles.
  SHALLOWS, DEEP, SAND, GRASS, ROAD = 2048, 2096, 2816, 2864, 2912
  DETAILS = { "=" => [1], "*" => [2, 3, 4], "," => [5, 6, 7, 0, 0], "s" => [8, 9] }

  # An autotile's pattern: a number for the sides on which its patch ends, plus a bit for each corner that matters.
  SIDES = { "l" => [-1, 0], "u" => [0, -1], "r" => [1, 0], "d" => [0, 1] }
  UL, UR, DR, DL = [-1, -1], [1, -1], [1, 1], [-1, 1]
  PATTERNS = { "" => [0, UL, UR, DR, DL], "l" => [16, UR, DR], "u" => [20, DR, DL], "r" => [24, DL, UL],
               "d" => [28, UL, UR], "lr" => [32], "ud" => [33], "lu" => [34, DR], "ur" => [36, DL], "rd" => [38, UL],
               "ld" => [40, UR], "lur" => [42], "lud" => [43], "lrd" => [44], "urd" => [45], "lurd" => [46] }

  def self.cells(letters)
    CELLS.select { |x, y| letters.include?(MAP[y][x]) }
  end

  def self.walkable?(cell)
    (@walkable ||= cells("=.s,*:")).include?(cell)
  end

  # Where a thing in that cell touches the ground, in pixels.
  def self.foot(cell)
    [cell[0] * 32 + 16, cell[1] * 32 + 22]
  end

  def self.prop(viewport, name, cell)
    sprite = Sprite.new(viewport)
    sprite.bitmap = Bitmap.new("Graphics/Props/#{name}")
    sprite.ox, sprite.oy = sprite.width / 2, sprite.height - 16
    sprite.x, sprite.y = foot(cell)
    sprite.z = sprite.y
    sprite
  end

  def initialize(viewport)
    @tilemap = Tilemap.new(viewport)
    a1, a2, b = %w[A1 A2 B].map { |name| Bitmap.new("Graphics/Tilesets/#{name}") }
    @tilemap.bitmaps.replace([a1, a2] + [b] * 7)
    @tilemap.map_data = Table.new(WIDTH, HEIGHT, 4)
    lay_tiles(@tilemap.map_data)
    @props = PROPS.flat_map { |letter, name| Island.cells(letter).map { |cell| Island.prop(viewport, name, cell) } }
  end

  def update
    @tilemap.update
  end

  private

  def lay_tiles(table)
    water = Island.cells("~=")
    coast = (CELLS - water).flat_map { |x, y| SIDES.values.map { |dx, dy| [x + dx, y + dy] } }
    CELLS.each { |x, y| table[x, y, 0] = SAND }
    lay_patch(table, 1, SHALLOWS, water)
    lay_patch(table, 1, GRASS, CELLS - Island.cells("~=.sr"))
    lay_patch(table, 2, DEEP, water - coast)
    lay_patch(table, 2, ROAD, Island.cells(":"))
    random = Random.new(3)
    DETAILS.each do |letter, ids|
      Island.cells(letter).each { |x, y| table[x, y, 2] = ids[random.rand(ids.size)] }
    end
  end

  def lay_patch(table, plane, first_id, cells)
    # What lies off the map reads as nil, and so counts as part of the patch.
    patch = Table.new(WIDTH, HEIGHT)
    cells.each { |x, y| patch[x, y] = 1 }
    cells.each do |x, y|
      pattern, *corners = PATTERNS[SIDES.select { |_, (dx, dy)| patch[x + dx, y + dy] == 0 }.keys.join]
      corners.each_with_index { |(dx, dy), bit| pattern += 1 << bit if patch[x + dx, y + dy] == 0 }
      table[x, y, plane] = first_id + pattern
      # The middle of a patch is opaque, so what is under it need not be drawn.
      plane.times { |lower| table[x, y, lower] = 0 } if pattern == 0
    end
  end
end
