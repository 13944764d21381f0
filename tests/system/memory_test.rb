# A game that fills the process with one kind of object after another, until one is refused, and plays on.

FILLING = <<~'RUBY'
  Graphics.frame_rate = 1_000_000
  $made = []
  Bitmap.new(4, 4).tap { _1.fill_rect(0, 0, 2, 4, Color.new(255, 255, 255)) }.save_png("steps.png")

  # Makes objects until one is refused, and keeps them all.
  def fill
    count = 0
    loop do
      $made << yield
      count += 1
    end
  rescue RGSSError, NoMemoryError => error
    [count, error.message]
  end

  def outcome
    yield
    "done"
  rescue RGSSError, NoMemoryError => error
    error.message
  end

  # While the memory is full, each of these works or raises an RGSSError; a transition always works.
  def play_on
    [
      outcome { 3.times { Graphics.update } },
      outcome { Graphics.snap_to_bitmap.dispose },
      outcome { Viewport.new.tap { |viewport| viewport.snap_to_bitmap.dispose }.dispose },
      outcome { Viewport.new.tap { |viewport| viewport.save_png("viewport.png") }.dispose },
      outcome { $made.grep(Bitmap).first&.save_png("full.png") },
      outcome { Graphics.__reset__ },
      outcome { Graphics.freeze; Graphics.transition(2, "steps") },
    ]
  end

  def free_all
    $made.grep_v(String).each(&:dispose)
    $made.clear
    $source = nil
    GC.start
  end

  def colors_at(bitmap, *places) = places.map { |x, y| bitmap.get_pixel(x, y).then { [_1.red, _1.green, _1.blue, _1.alpha] } }

  # A red square at the corner, drawn, snapped, saved and loaded again.
  def picture
    sprite = Sprite.new
    sprite.bitmap = Bitmap.new(8, 8)
    sprite.bitmap.fill_rect(0, 0, 8, 8, Color.new(255, 0, 0))
    Graphics.update
    Graphics.snap_to_bitmap.save_png("picture.png")
    loaded = Bitmap.new("picture.png")
    colors_at(loaded, [0, 0], [7, 7], [8, 8]).tap { loaded.dispose }
  ensure
    sprite.bitmap.dispose
    sprite.dispose
  end

  # Viewports are never refused: those that find no room for their picture draw nothing. Each covers the screen,
  # so that no two can share a target, and has a square of its own on it; the answer is how many show.
  def viewports(count)
    square = Bitmap.new(4, 4).tap { _1.fill_rect(0, 0, 4, 4, Color.new(0, 255, 0)) }
    places = Array.new(count) { |i| [i % 128 * 4, i / 128 * 4] }
    places.each do |x, y|
      $made << Viewport.new
      $made << Sprite.new($made.last).tap { _1.bitmap, _1.x, _1.y = square, x, y }
    end
    $made << square
    Graphics.update
    snapshot = Graphics.snap_to_bitmap
    colors_at(snapshot, *places).count([0, 255, 0, 255]).tap { snapshot.dispose }
  end
RUBY

KINDS = {
  "strings" => ['"." * (8 << 20)', "failed to allocate memory"],
  "bitmaps" => ["Bitmap.new(2048, 2048)", "failed to create bitmap"],
  "copies of a bitmap" => ["($source ||= Bitmap.new(1024, 1024)).dup", "failed to create bitmap"],
  "snapshots" => ["Graphics.snap_to_bitmap", "failed to create bitmap"],
  "meshes at their last triangle" => ["Geometry.new.tap { _1.set_point_position(1_048_574, 0, 0, 0) }",
                                      "failed to allocate memory"],
  "screen-space meshes with points" => [<<~MESH.tr("\n", ";"), "failed to allocate memory"],
    Geometry.new(nil, false).tap do |mesh|
      0.step(1_048_574, 2048) { |triangle| 3.times { |vertex| mesh.set_point_position(triangle, vertex, vertex * 9, 0) } }
    end
  MESH
}.freeze

REFUSALS = ["done", "failed to create bitmap", "failed to allocate memory"].freeze
PICTURE = [[255, 0, 0, 255], [255, 0, 0, 255], [0, 0, 0, 255]].freeze

test "each kind of object fills the memory until one is refused, and the game plays on", fills_memory: true do
  player = serve(FILLING)
  KINDS.each do |kind, (make, refusal)|
    count, message = player.ask("fill { #{make} }", limit: 120)
    assert_equal refusal, message, kind
    assert count.positive?, kind
    outcomes = player.ask("play_on")
    assert_equal [[], "done"], [outcomes - REFUSALS, outcomes.last], kind
    player.ask("free_all")
    assert_equal PICTURE, player.ask("picture"), "after #{kind}"
  end
end

test "viewports without room for their picture draw nothing, which the console says once", fills_memory: true do
  player = serve(FILLING)
  shown = player.ask("viewports(2000)", limit: 120)
  assert shown.between?(1, 1999), "#{shown} of 2000 shown"
  3.times { player.ask("Graphics.update") }
  assert_equal 1, player.output.scan("Not enough memory for a viewport's picture").size
  player.ask("free_all")
  assert_equal 2, player.ask("viewports(2)")
end

test "with every kind at once the game plays on, and gets all its room back", fills_memory: true do
  player = serve(FILLING)
  player.ask("viewports(1000)", limit: 120)
  KINDS.each_value { |make, _| player.ask("fill { #{make} }", limit: 120) }
  outcomes = player.ask("play_on")
  assert_equal [[], "done"], [outcomes - REFUSALS, outcomes.last]
  player.ask("free_all")
  assert_equal PICTURE, player.ask("picture")
  counts = KINDS.transform_values { |make, _| player.ask("fill { #{make} }.tap { free_all }", limit: 120) }
  assert counts.values.all? { _1.first.positive? }, counts.inspect
end
