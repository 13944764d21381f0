# Separate textures, so that a change of tileset costs what it does in a game.
TILESETS = Array.new(9) { Bitmap.new(512, 512).tap { _1.fill_rect(0, 0, 512, 512, Color.new(255, 255, 255)) } }

# Autotiles of A1, A2 and A4 side by side, then plain tiles of all four sheets. It repeats every 10 cells.
def tile_at(x, y, plane)
  mix = x % 10 + y % 10 * 3
  plane.zero? ? [2048, 2816, 5888][mix % 3] + mix : 1 + (mix + plane) % 4 * 256 + mix
end

def map_table(width, height, planes)
  Table.new(width, height, 4).tap do |table|
    planes.times { |plane| height.times { |y| width.times { |x| table[x, y, plane] = tile_at(x, y, plane) } } }
  end
end

def tilemap_of(table)
  Tilemap.new.tap do |tilemap|
    tilemap.bitmaps.replace(TILESETS)
    tilemap.map_data = table
    tilemap.visible = false
    tilemap.update
  end
end

SCROLL = [4, 8, 12].freeze

def scrolling(tilemap)
  lambda do
    tilemap.visible = true
    drawing_time(SCROLL.size) do |step|
      tilemap.ox = tilemap.oy = SCROLL[step]
      tilemap.update
      Graphics.update
    end
  ensure
    tilemap.visible = false
  end
end

def quads_in_view(scroll)
  [16, 32, 32].flat_map do |size|
    (-scroll).step(Graphics.height - 1, size).flat_map do |y|
      (-scroll).step(Graphics.width - 1, size).map { |x| [x, y, 0, 0, size, size] }
    end
  end
end

def bare_batch(quads) = Bench::BareLoop.new(512, 512, quads).then { |bare| -> { drawing_time(SCROLL.size) { bare.draw_batch } } }

def rebuild(tilemap)
  lambda do
    time(10) do
      tilemap.map_data[0, 0, 0] = tile_at(0, 0, 0)
      tilemap.update
    end
  end
end

unpace
small_map, large_map = [[40, 30], [500, 500]].map { tilemap_of(map_table(*_1, 3)) }
empty, small, large, bare_empty, bare =
  medians(-> { drawing_time(SCROLL.size) { Graphics.update } }, scrolling(small_map), scrolling(large_map),
          bare_batch([]), bare_batch(quads_in_view(SCROLL.first)), rounds: 41)
row "what a scrolling map of three planes adds, against a bare batch", ratio(small - empty, bare - bare_empty),
    at_most: 1.25, unit: "x", note: "#{ms(small - empty)} / #{ms(bare - bare_empty)}"
row "a frame of a 500x500 map, against a 40x30 one", ratio(large, small), at_most: 1.1, unit: "x", note: "#{ms(large)} / #{ms(small)}"

without = growth(:draw_calls) { Graphics.update }
small_map.visible = true
row "draw calls for three planes with 11 tilesets among them", growth(:draw_calls) { Graphics.update } - without, at_most: 11
[small_map, large_map].each(&:dispose)

largest = nil
bytes = growth(:memory) do
  largest = tilemap_of(map_table(500, 500, 2))
  largest.visible = true
  Graphics.update
end
row "memory of a 500x500 map with two planes, its table included", bytes / 1e6, at_most: 100, unit: "MB"

# A tenth is left for the caches, which hold less of the larger map.
whole, quarter = medians(rebuild(largest), rebuild(tilemap_of(map_table(250, 250, 2))), rounds: 41)
row "its rebuild, against a map with a quarter of the cells", ratio(whole, quarter),
    at_most: 4.4, unit: "x", note: "#{ms(whole)} / #{ms(quarter)}"
