# A game that changes its scene over and over. Each scene has one of everything, of which it disposes a changing half
# and abandons the rest to the collector.
FRAMES = 20_000
FRAMES_A_SCENE = 50

def map_in(viewport, picture)
  Tilemap.new(viewport).tap do |map|
    map.bitmaps.fill(picture, 0, 9)
    map.map_data = Table.new(20, 15, 4).tap { |cells| 15.times { |i| cells[i, i, 0] = 2048 + i } }
  end
end

def window_with_text(skin, text)
  Window.new(20, 20, 160, 60).tap do |window|
    window.windowskin = skin
    window.cursor_rect = Rect.new(0, 0, 80, 24)
    window.contents.font = Font.new("Arial", 20)
    window.contents.draw_text(window.contents.rect, text)
  end
end

def mesh_of(picture)
  Geometry.new.tap do |mesh|
    mesh.bitmap = picture
    [[0, 0], [90, 0], [0, 90]].each_with_index { |(x, y), vertex| mesh.set_point_position(0, vertex, x, y) }
  end
end

def make_scene(number)
  picture = Bitmap.new("picture")
  picture.dup.process_color { |colors| colors[0] = colors[1] }
  viewport = Viewport.new(0, 0, 200, 150)
  parent, child, movie = Array.new(3) { Sprite.new(viewport) }
  parent.add_child(child).bitmap = Graphics.snap_to_bitmap
  child.set_effect_param("tex", child.bitmap = picture.dup)
  movie.start_video("clip") if number % 10 == 0
  [picture, viewport, parent, child, movie, Plane.new(viewport).tap { _1.bitmap = picture }, map_in(viewport, picture),
   window_with_text(picture, "Scene #{number}"), mesh_of(picture), Spine.new("rig.atlas", "rig.skel"),
   L2D.new("doll/", "doll.model3.json")]
end

def play_sounds(number)
  Audio.bgm_play(number.even? ? "beep" : "tune")
  Audio.se_play("beep")
  Audio[4].play("beep")
  Audio[4].set_filter(0, 0, [1, 0.5])
  Audio.bgm_fade(50)
end

# Now and then the game fills what room there is with pictures, until one is refused, and lets them go again.
def fill_memory
  pictures = []
  loop { pictures << Bitmap.new(1024, 1024) }
rescue RGSSError
  Graphics.update
  pictures.each(&:dispose)
end

def play_scene(number)
  fill_memory if number % 10 == 5
  Graphics.freeze
  scene = make_scene(number)
  play_sounds(number)
  Graphics.transition(2, number.even? ? "picture" : "")
  changing = scene.select { _1.respond_to?(:update) }
  (FRAMES_A_SCENE - 2).times do
    Input.update
    changing.each(&:update)
    Graphics.update
  end
  scene.shuffle(random: Random.new(number)).first(scene.size / 2).each(&:dispose)
  GC.start
end

METERS = %i[memory gdi_objects handles threads live_textures].freeze

def levels_after(scenes)
  scenes.each { play_scene(_1) }
  Audio.__reset__
  3.times { GC.start }
  METERS.to_h { [_1, Bench.public_send(_1)] }
end

unpace
before = levels_after(0...40)
after = levels_after(0...FRAMES / FRAMES_A_SCENE)
row "memory after #{FRAMES} frames of changing scenes, above the warm level", 100.0 * after[:memory] / before[:memory] - 100,
    at_most: 5, unit: "%", note: [before, after].map { "#{_1[:memory] >> 10} KB" }.join(" to ")
(METERS - [:memory]).each do |meter|
  row "#{meter.to_s.tr("_", " ")} gained in them", after[meter] - before[meter], at_most: 0, note: "of #{before[meter]}"
end
__END__
require Project.path("tests/fixtures/one_of_each")
OneOfEach.put_on(stage, desktop)
