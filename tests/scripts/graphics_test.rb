load "./support/pictures.rb"

# Starts a fade or a transition and abandons it while it waits for its first frame, so that the test can draw the
# frames one by one. The exception is held back until the main thread next sleeps, which it does only in that wait.
def start_only
  Thread.handle_interrupt(Interrupt => :on_blocking) do
    Graphics.frame_rate = 1
    Thread.current.raise(Interrupt)
    yield
  end
rescue Interrupt
  unpace_frames
end

def cut_from(old_color, to:)
  sprite = square(old_color, 600)
  Graphics.freeze
  sprite.bitmap = solid(to, 600)
end

teardown { Graphics.transition(0) }

test "brightness scales the colour in proportion, frame by frame in a fade, and fades step it" do
  square([200, 100, 50])
  { 192 => [151, 75, 38], 128 => [100, 50, 25], 64 => [50, 25, 13], 0 => BLACK, 255 => [200, 100, 50] }.each do |level, color|
    Graphics.brightness = level
    assert_pixel [*color, 255], at: [0, 0], within: 1, note: "brightness #{level}"
  end
  # Each snapshot draws a frame, and so steps the fade: a quarter of the way, then half, then three quarters.
  start_only { Graphics.fadein(4) }
  [[50, 25, 13], [100, 50, 25], [151, 75, 38], [200, 100, 50]].each_with_index do |color, frame|
    assert_pixel [*color, 255], at: [0, 0], within: 1, note: "frame #{frame + 1} of the fade-in"
  end
  count = Graphics.frame_count
  Graphics.fadeout(3)
  assert_equal [0, 3], [Graphics.brightness, Graphics.frame_count - count]
  [-5, 0].each { Graphics.fadein(_1) }
  assert_pixel BLACK, at: [0, 0]

  start_only { Graphics.fadein(30) }
  assert_equal [9, 17, 26], Array.new(3) { Graphics.update; Graphics.brightness }
  Graphics.fadein(1)
  assert_equal 255, Graphics.brightness
end

test "a frozen picture lasts until a transition, even one that fails, while a snapshot shows the scene" do
  cut_from RED, to: GREEN
  Graphics.wait(2)
  assert_pixel GREEN, at: [0, 0]
  assert_raises(Errno::ENOENT, /no such image/) { Graphics.transition(5, "no such image") }
  start_only { Graphics.transition(5) }
  assert_pixel [204, 51, 0], at: [0, 0], within: 1
  Graphics.transition(-3)
  assert_pixel GREEN, at: [0, 0]
  assert_arity_error(4, 3) { Graphics.transition(1, "", 1, 1) }
end

test "a snapshot while frozen shows the scene as it stands, at the brightness, and the frozen picture stays" do
  square([200, 200, 200], 600)
  message = square(BLUE, 100, y: 300)
  Graphics.brightness = 128
  dimmed = pixel(screen, 0, 0)
  Graphics.freeze
  message.dispose # as the map scene does before it takes the menu's background
  assert_pixels({ [0, 0] => dimmed, [0, 300] => dimmed })
  Graphics.brightness = 255
  assert_pixel [200, 200, 200], at: [0, 300]
  start_only { Graphics.transition(2) }
  assert_pixel [100, 100, 227], at: [0, 300], within: 1, note: "half of the frozen picture, which has the message"
end

test "a transition without an image is an even cross-fade" do
  cut_from RED, to: GREEN
  start_only { Graphics.transition(5) }
  [204, 153, 102, 51, 0, 0].each { |old| assert_pixel [old, 255 - old, 0, 255], at: [0, 0], within: 1 }
end

test "a transition with an image uncovers its dark parts first" do
  bitmap_of([BLACK, [102, 0, 0], [204, 0, 0], WHITE]).save_png("steps.png")
  {
    255 => [[128, 230, 255, 255], [0, 102, 204, 255], [0, 0, 77, 128], [0, 0, 0, 0]],
    0 => [[0, 255, 255, 255], [0, 0, 255, 255], [0, 0, 255, 255], [0, 0, 0, 0]],
  }.each do |vague, frames|
    cut_from RED, to: GREEN
    start_only { Graphics.transition(4, "steps", vague) }
    frames.each do |levels|
      expected = levels.each_with_index.to_h { |old, i| [[136 * i + 68, 0], [old, 255 - old, 0, 255]] }
      assert_pixels expected, within: 1, note: "vague #{vague}"
    end
    dispose_kept
  end
end

test "shaders of a script's own use the helpers, and survive a later one that is broken" do
  Graphics.add_shader(<<~HLSL, <<~PASS)
    float gain;
    texture other;
    sampler otherSampler : register(s2) = sampler_state { Texture = <other>; };
    float4 Swap(float4 v : COLOR0, float2 uv : TEXCOORD0) : COLOR0 {
        return ToneMap(BushMap(ColorMap(samp(uv)), uv) * v).bgra * float4(gain, gain, gain, 1) + tex2D(otherSampler, uv);
    }
  HLSL
    pass Swap { BlendOp = MAX; PixelShader = compile ps_2_0 Swap(); }
  PASS
  Graphics.add_shader("float4 Invert(float2 uv : TEXCOORD0) : COLOR0 { return float4(1 - samp(uv).rgb, samp(uv).a); }",
                      "pass Invert { PixelShader = compile ps_2_0 Invert(); }")
  assert_raises(RGSSError, "Invaild Shader") { Graphics.add_shader("float4 Broken(", "") }

  swapped = square([200, 0, 0], effect_name: "Swap", tone: Tone.new(0, 40, 0))
  { "gain" => 0.5, "other" => solid([10, 0, 0]), "unknown" => 1 }.each { swapped.set_effect_param(_1, _2) }
  square(WHITE, x: 10)
  square(RED, x: 10, opacity: 128)
  square(GREEN, x: 20, effect_name: "No such pass")
  square(BLUE, viewport: with(keep(Viewport.new(30, 0, 8, 8)), effect_name: "Invert"))
  assert_pixels({ [0, 0] => [10, 20, 100], [10, 0] => [255, 127, 127], [20, 0] => GREEN, [30, 0] => [255, 255, 0] }, within: 1)
end

test "the scaling filters interpolate as their formulas say" do
  ramp = bitmap_of(*[[0, 40, 200, 100, 0].map { [_1, 0, 0] }] * 5)
  sprite = sprite_of(ramp, zoom_x: 10, zoom_y: 10)
  # Pixel 17 lies a quarter of the way from the texel of 40 to that of 200.
  { "" => 40, "RenderTarget_Cubic" => 90, "RenderTarget_Adaptive" => 63 }.each do |pass, red|
    sprite.effect_name = pass
    assert_pixel [red, 0, 0], at: [17, 25], within: 1, note: pass
  end
  sprite.effect_name = ""
  assert_equal [nil, 1], [Graphics.send(:filter=, 5), Graphics.filter]
  assert_pixel [80, 0, 0], at: [17, 25], within: 1
  Graphics.filter = 0

  # The same ramp with every texel twice: a texel size of the script's own moves the bicubic taps as well.
  Graphics.add_shader("float4 Bicubic(float2 uv : TEXCOORD0) : COLOR0 { return textureBicubic(uv); }",
                      "pass Bicubic { PixelShader = compile ps_2_0 Bicubic(); }")
  doubled = bitmap_of(*[[0, 0, 40, 40, 200, 200, 100, 100, 0, 0].map { [_1, 0, 0] }] * 5)
  with(sprite, bitmap: doubled, zoom_x: 5, effect_name: "Bicubic").set_effect_param("sampWidth", 0.2)
  assert_pixel [90, 0, 0], at: [17, 25], within: 1
ensure
  Graphics.filter = 0
end

test "the picture is the same after every kind of device reset" do
  square(RED, x: 300, y: 200, opacity: 128)
  square(GREEN, viewport: keep(Viewport.new(10, 10, 4, 4)))
  {
    "vsync" => -> { Graphics.vsync = false },
    "a small window" => -> { Graphics.resize_window(100, 80) },
    "a larger screen" => -> { Graphics.resize_screen(640, 480) },
    "fullscreen" => -> { Graphics.fullscreen = true; Graphics.update; assert Graphics.is_fullscreen? },
    "a smaller screen" => -> { Graphics.resize_screen(544, 416) },
    "windowed" => -> { Graphics.toggle_fullscreen; Graphics.update; refute Graphics.fullscreen },
  }.each do |step, change|
    count = Graphics.frame_count
    instance_exec(&change)
    assert_equal count, Graphics.frame_count, "a switch of the screen mode is no frame"
    Graphics.update
    picture = screen
    assert_equal [Graphics.width, Graphics.height], [picture.width, picture.height]
    assert_pixels({ [307, 207] => [128, 0, 0], [13, 13] => GREEN, [14, 14] => BLACK }, picture, note: step)
  end
  [[0, 10], [10, -1], [2**30, 2**30]].each { |size| assert_raises(RGSSError) { Graphics.resize_screen(*size) } }
  assert_equal 544, Graphics.width
end

test "after __reset__ old objects are drawn only once they are attached again" do
  sprite = square(RED)
  viewport = keep(Viewport.new)
  inner = square(GREEN, x: 10, viewport: viewport)
  Graphics.brightness = 9
  Graphics.frame_rate = -3
  assert_equal 1, Graphics.frame_rate
  Graphics.__reset__
  assert_equal [0, 255, 60, true], [Graphics.frame_count, Graphics.brightness, Graphics.frame_rate, Graphics.vsync]
  unpace_frames
  assert_pixels({ [0, 0] => BLACK, [10, 0] => BLACK })
  assert_pixel [0] * 4, at: [10, 0], of: keep(viewport.snap_to_bitmap)
  sprite.viewport = nil
  inner.viewport = keep(Viewport.new)
  assert_pixels({ [0, 0] => RED, [10, 0] => GREEN })
end

test "another thread may draw frames, but not change the screen" do
  square(RED)
  Thread.new do
    Graphics.wait(2)
    assert_pixel RED, at: [0, 0]
    [-> { Graphics.__reset__ }, -> { Graphics.resize_screen(9, 9) }, -> { Graphics.vsync = true }].each do |change|
      assert_raises(RGSSError, "only the main thread can change the screen", &change)
    end
  end.join
end
