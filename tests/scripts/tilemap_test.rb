load "./support/pictures.rb"

A1, A2, A3, A4, A5, B, C, D, E = *0..8
STAR = 0x10
COUNTER = 0x80

# Each half tile of each tileset has a colour of its own.
def half_tile(slot, column, row) = [20 + 20 * slot, 8 * column, 8 * row]

TILESETS = Array.new(9) do |slot|
  Bitmap.new(512, 512).tap do |bitmap|
    [*0...32].product([*0...32]) { |x, y| bitmap.fill_rect(16 * x, 16 * y, 16, 16, Color.new(*half_tile(slot, x, y))) }
  end
end

def autotile(kind, pattern) = 2048 + 48 * kind + pattern

# `cells` maps places to values.
def table(*sizes, cells) = Table.new(*sizes).tap { |made| cells.each { |place, value| made[*place] = value } }

class ScriptTest
  # The default size is the screen's.
  def map_of(cells, size = [17, 13], flags: {}, **properties)
    tilemap = keep(Tilemap.new)
    tilemap.bitmaps.replace(TILESETS)
    with(tilemap, map_data: table(*size, 4, cells), flags: table(8192, flags), **properties).tap(&:update)
  end
end

test "every range of ids draws from its tileset" do
  corners = {
    9 => [B, 2, 2], 384 => [C, 16, 0], 767 => [D, 30, 30], 768 => [E, 0, 0], 1663 => [A5, 14, 30],
    autotile(4, 47) => [A1, 16, 0], autotile(25, 47) => [A2, 4, 6], autotile(57, 3) => [A3, 4, 4],
    autotile(89, 3) => [A4, 4, 6], 0 => nil, 1024 => nil, 8192 => nil, -1 => nil
  }
  map_of(corners.keys.each_with_index.to_h { |id, i| [[i, 1, i % 3], id] })
  picture = screen
  corners.each_with_index do |(id, (slot, column, row)), i|
    expected = [0, 1].product([0, 1]).to_h do |x, y|
      [[32 * i + 31 * x, 32 + 31 * y], slot ? half_tile(slot, column + x, row + y) : BLACK]
    end
    assert_pixels expected, picture, note: "id #{id}"
  end
end

test "water moves right and a waterfall down every 30 updates" do
  tilemap = map_of({ [0, 0, 0] => autotile(0, 0), [1, 0, 0] => autotile(5, 2) })
  28.times { tilemap.update }
  [0, 1].each do |frame|
    assert_pixels({ [0, 0] => half_tile(A1, 2 + 4 * frame, 4), [63, 31] => half_tile(A1, 31, 1 + 2 * frame) })
    tilemap.update
  end
end

test "a counter hangs into the cell below, unless a tile of its layer is there" do
  counter = autotile(16, 28)
  tilemap = map_of({ [0, 0, 1] => counter, [1, 0, 1] => counter, [1, 1, 1] => autotile(2, 47) }, flags: { counter => COUNTER })
  edge = half_tile(A2, 2, 5)
  assert_pixels({ [0, 23] => half_tile(A2, 2, 3), [0, 24] => edge, [0, 39] => edge, [0, 40] => BLACK,
                  [32, 31] => edge, [32, 32] => half_tile(A1, 12, 0) })
  tilemap.oy = 34 - 13 * 32
  assert_pixels({ [0, 5] => edge, [0, 6] => BLACK })
end

test "planes, shadows, sprites and stars lie in that order" do
  map_of({ [0, 0, 0] => 1, [0, 0, 3] => 0x705, [1, 0, 0] => 1, [1, 0, 1] => 2, [1, 0, 3] => 15,
           [2, 0, 1] => 2, [2, 0, 2] => 3, [3, 0, 0] => 256, [3, 0, 2] => 3, [4, 0, 0] => 256, [4, 0, 1] => 4 },
         flags: { 256 => STAR, 4 => STAR })
  sprite_of(solid(RED, 160, 2), y: 4, z: 0)
  sprite_of(solid(GREEN, 160, 2), y: 6, z: 199)
  sprite_of(solid(BLUE, 160, 2), y: 8, z: 201)
  assert_pixels({ [0, 0] => [60, 8, 0], [15, 31] => [60, 8, 4], [16, 0] => half_tile(B, 3, 0),
                  [32, 0] => half_tile(B, 4, 0), [64, 0] => half_tile(B, 6, 0), [64, 4] => RED,
                  [96, 6] => half_tile(C, 0, 0), [96, 8] => BLUE, [128, 0] => half_tile(B, 8, 0) }, within: 1)
end

test "shadows and translucent tiles are drawn once at each place, edges included" do
  [[17, 13], [1, 1]].each do |size|
    cells = [*0...size[0]].product([*0...size[1]]).flat_map { [[[*_1, 0], 1], [[*_1, 3], 15]] }
    tilemap = map_of(cells.to_h, size)
    tilemap.bitmaps[B] = solid([255, 255, 255, 128], 64)
    tilemap.update
    assert_pixels [0, 270, 543].product([0, 200, 415]).to_h { [_1, [64, 64, 64]] }, within: 1, note: size.inspect
    tilemap.dispose
  end
end

test "flash squares add their pulsing colour above the stars" do
  tilemap = map_of({ [1, 0, 0] => 1 }, flags: { 1 => STAR }, flash_data: table(2, 13, { [1, 0] => 0x0F8, [0, 0] => 0x7000 }))
  assert_pixels({ [0, 0] => BLACK, [32, 0] => [120, 255, 132], [96, 31] => [0, 247, 132], [96, 32] => BLACK }, within: 1)
  tilemap.flash_data[0, 1] = 0xF00
  19.times { tilemap.update }
  assert_pixel [95, 0, 0], at: [0, 32], within: 1
  with(tilemap, flash_data: nil).update
  assert_pixel BLACK, at: [0, 32]
end

test "scrolling, wrapping and zoom show without an update" do
  tilemap = map_of({ [0, 0, 0] => 1, [19, 14, 0] => 2 }, [20, 15])
  first, last = half_tile(B, 2, 0), half_tile(B, 5, 1)
  {
    [-16, -8, 1, 1] => { [0, 0] => last, [15, 7] => last, [16, 8] => first, [15, 8] => BLACK },
    [2**31 - 1 - 127, -480 * 4_000_000, 1, 1] => { [0, 0] => first, [32, 0] => BLACK },
    [-4, 0, 2, 3] => { [7, 0] => BLACK, [8, 0] => first, [39, 47] => first, [71, 95] => half_tile(B, 3, 1), [72, 0] => BLACK },
    [0, 0, 0.5, 0.5] => { [319, 239] => last, [320, 240] => first, [336, 240] => BLACK },
    [0, 0, 1e-30, 1] => { [0, 0] => BLACK },
    [0, 0, Float::INFINITY, 1] => { [0, 0] => BLACK },
    [0, 0, Float::NAN, -1] => { [15, 15] => first, [32, 0] => BLACK }
  }.each do |(ox, oy, zoom_x, zoom_y), expected|
    with(tilemap, ox:, oy:, zoom_x:, zoom_y:)
    assert_pixels expected, note: [ox, oy, zoom_x, zoom_y].inspect
  end
  assert_equal [1.0, 1.0], [tilemap.zoom_x, tilemap.zoom_y]
end

test "all layers follow the viewport and the visible flag" do
  viewport = with(keep(Viewport.new(100, 50, 40, 40)), ox: 4)
  tilemap = map_of({ [0, 0, 0] => 1, [0, 0, 3] => 2, [1, 0, 0] => 2 }, flags: { 2 => STAR }, viewport:)
  assert_pixels({ [0, 0] => BLACK, [99, 50] => BLACK, [111, 50] => half_tile(B, 2, 0), [112, 50] => [60, 12, 0],
                  [139, 50] => half_tile(B, 4, 0), [140, 50] => BLACK }, within: 1)
  tilemap.viewport = nil
  assert_pixels({ [0, 0] => half_tile(B, 2, 0), [32, 0] => half_tile(B, 4, 0), [111, 50] => BLACK })
  tilemap.visible = 1
  assert_pixels({ [0, 0] => BLACK, [32, 0] => BLACK })
end

test "only an update after a change of a table rebuilds, in every tile map that shows it" do
  tilemap = map_of({ [0, 0, 0] => 1 })
  twin = map_of({}, map_data: tilemap.map_data, ox: -64)
  square(RED, 4)
  with(tilemap, flags: table(2, { 1 => STAR }), map_data: tilemap.map_data).update
  tilemap.map_data[0, 1, 0] = 2
  assert_pixels({ [0, 0] => RED, [0, 32] => BLACK })
  [tilemap, twin].each(&:update)
  assert_pixels({ [0, 0] => half_tile(B, 2, 0), [0, 32] => half_tile(B, 4, 0), [64, 32] => half_tile(B, 4, 0) })
end

test "tables that are resized after they were assigned are not read past their cells" do
  tilemap = map_of({ [16, 12, 0] => 1 }, flash_data: Table.new(17, 13))
  map, flash = tilemap.map_data, tilemap.flash_data
  [map, flash].each { _1.resize(0) }
  tilemap.update
  assert_pixel half_tile(B, 2, 0), at: [512, 384]
  map.resize(300, 200)
  map[1, 0] = 2
  tilemap.update
  assert_pixels({ [32, 0] => half_tile(B, 4, 0), [512, 384] => BLACK })
  map.resize(0, 5, 4)
  with(tilemap, flash_data: nil).update
  assert_pixel BLACK, at: [32, 0]
end

test "a tileset that was replaced, collected or disposed is harmless" do
  tilemap = map_of({ [0, 0, 0] => 1 })
  tilemap.bitmaps[B] = Bitmap.new(64, 32).tap { _1.fill_rect(0, 0, 64, 32, Color.new(*RED)) }
  tilemap.update
  tilemap.bitmaps[B] = solid(GREEN, 64)
  GC.start
  assert_pixel RED, at: [0, 0]
  tilemap.update
  assert_pixel GREEN, at: [0, 0]
  tilemap.bitmaps[B].dispose
  tilemap.update
  assert_pixel BLACK, at: [0, 0]
end

test "wrong arguments and wrong tilesets raise" do
  tilemap = map_of({})
  { map_data: [[2, 2], [2, 2, 3]], flash_data: [[2], [2, 2, 1]], flags: [[2, 2]] }.each do |name, shapes|
    shapes.each { |sizes| assert_raises(RGSSError, "wrong argument") { tilemap.send("#{name}=", Table.new(*sizes)) } }
    assert_raises(TypeError, "can't convert Array into Table") { tilemap.send("#{name}=", []) }
  end
  assert_raises(TypeError) { tilemap.map_data = nil }
  assert_raises(TypeError, "can't convert Array into Viewport") { Tilemap.new([]) }
  assert_raises(RGSSError, "can't dup Tilemap") { tilemap.dup }
  tilemap.bitmaps[E] = Table.new(1)
  assert_raises(TypeError, "can't convert Table into Bitmap") { tilemap.update }
  tilemap.bitmaps.pop
  assert_raises(TypeError) { tilemap.update }
end

test "disposed, initialised again, never initialised and abandoned tile maps" do
  tilemap = map_of({ [0, 0, 0] => 1 }, ox: 1)
  tilemap.send(:initialize)
  assert_equal [[], nil, nil, 0], [tilemap.bitmaps, tilemap.map_data, tilemap.flags, tilemap.ox]
  disposed = map_of({ [0, 0, 0] => 1 })
  2.times { disposed.dispose }
  %i[update bitmaps map_data viewport ox].each { |name| assert_raises(RGSSError, "disposed Tilemap") { disposed.send(name) } }
  with(Tilemap.allocate, viewport: nil, map_data: table(1, 1, 4, { [0, 0, 3] => 15 }), visible: true).tap(&:update).dispose
  5.times { Tilemap.new(Viewport.new) }
  GC.start
  assert_pixel BLACK, at: [0, 0]
end

test "a tile map that is attached again after Graphics.__reset__ draws as before" do
  tilemap = map_of({ [0, 0, 0] => 1, [0, 0, 3] => 1 })
  Graphics.__reset__
  unpace_frames
  tilemap.viewport = nil
  assert_pixels({ [0, 0] => [60, 8, 0], [16, 0] => half_tile(B, 3, 0) }, within: 1)
end
