# What a game can hold, and what comes back after the process ran out of memory.

GREEN = [0, 255, 0].freeze

HOLDING = <<~'RUBY'
  def square(size, color, viewport = nil, x: 0)
    Sprite.new(viewport).tap do |sprite|
      sprite.bitmap = Bitmap.new(size, size)
      sprite.bitmap.fill_rect(0, 0, size, size, color)
      sprite.x = x
    end
  end

  # Fills the interpreter's heap until each size of string is refused, down to the smallest.
  def fill_heap
    $heap = []
    [8 << 20, 1 << 20, 64 << 10, 4 << 10].each do |size|
      loop { $heap << "." * size }
    rescue NoMemoryError
      nil
    end
    $heap.size
  end

  def free_heap
    $heap = nil
    GC.start
  end

  def bitmaps_that_fit
    made = []
    loop { made << Bitmap.new(1024, 1024) }
  rescue RGSSError
    made.size
  ensure
    made.each(&:dispose)
    GC.start
  end

  def colors_at(*places)
    snapshot = Graphics.snap_to_bitmap
    places.map { |x, y| snapshot.get_pixel(x, y).then { [_1.red, _1.green, _1.blue, _1.alpha] } }
  ensure
    snapshot&.dispose
  end
RUBY

test "a screen resized while the heap was full comes back once the memory does", fills_memory: true do
  player = serve(HOLDING)
  # Filled before any frame was drawn.
  player.ask("$red = square(64, Color.new(255, 0, 0)); nil")
  # In one request: the answer needs memory too.
  assert player.ask("fill_heap.tap { Graphics.resize_screen(640, 480); free_heap }").positive?
  player.ask("$green = square(8, Color.new(0, 255, 0), x: 100); 3.times { Graphics.update }")
  assert_equal [[255, 0, 0, 255], [0, 255, 0, 255], [0, 0, 0, 255]], player.ask("colors_at([10, 10], [104, 4], [600, 400])")
  window = game_window
  assert_equal [640, 480], [window.width, window.height]
  player.await("the window to show the sprites") do
    display_colors([window.x + 10, window.y + 10], [window.x + 104, window.y + 4]) == [[255, 0, 0], GREEN]
  end
end

test "every one of 80 viewports over a screen of 1920 by 1080 draws its sprite" do
  player = serve(HOLDING, ini: { "ScreenWidth" => 1920, "ScreenHeight" => 1080 })
  player.ask(<<~RUBY)
    $viewports = Array.new(80) { Viewport.new }
    $squares = $viewports.each_with_index.map { |viewport, i| square(8, Color.new(0, 255, 0), viewport, x: i * 20) }
    Graphics.update
  RUBY
  places = Array.new(80) { [_1 * 20 + 4, 4] }
  assert_equal 80, player.ask("colors_at(*#{places}).count([0, 255, 0, 255])")
  assert_equal 1, player.ask("$viewports.first.rect.width / 1920")
  refute player.output.include?("viewport's picture"), player.output
end

test "viewports keep their pictures while they live, and give them to bitmaps under a shortage", fills_memory: true do
  player = serve(HOLDING)
  player.ask(<<~RUBY)
    $viewports = Array.new(300) { Viewport.new }
    $squares = $viewports.map { square(8, Color.new(0, 255, 0), _1) }
    Graphics.update
    $squares.each { _1.bitmap.dispose; _1.dispose }
    Graphics.update
  RUBY
  beside = player.ask("bitmaps_that_fit", limit: 120)
  player.ask("$squares = $viewports.each_with_index.map { |viewport, i| square(8, Color.new(0, 255, 0), viewport, x: i * 4) }")
  assert_equal 300, player.ask("Graphics.update; colors_at(*Array.new(300) { [_1 * 4, 0] }).count([0, 255, 0, 255])")
  without = player.ask("$viewports.each(&:dispose); $squares.each { _1.bitmap.dispose }; bitmaps_that_fit", limit: 120)
  assert beside >= without - 1, "#{beside} bitmaps beside the viewports, #{without} without them"
end

test "pictures that fill the memory are drawn again after the screen is resized and the heap was full", fills_memory: true do
  player = serve(HOLDING)
  held = player.ask(<<~RUBY, limit: 120)
    $pictures = []
    begin
      loop do
        $pictures << square(640, Color.new(255, 0, 0))
        Graphics.update if $pictures.size % 16 == 0
      end
    rescue RGSSError
      $pictures.size
    end
  RUBY
  assert held * 640 * 640 * 4 > 1 << 30, "#{held} pictures"
  player.ask("$pictures.pop(8).each { _1.bitmap.dispose; _1.dispose }; Graphics.resize_screen(800, 600); Graphics.update")
  assert_equal [[255, 0, 0, 255]], player.ask("colors_at([2, 2])")
  assert player.ask("fill_heap.tap { 3.times { Graphics.update }; free_heap }").positive?
  assert_equal [[255, 0, 0, 255]], player.ask("3.times { Graphics.update }; colors_at([2, 2])")
end
