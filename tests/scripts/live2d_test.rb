load "./support/pictures.rb"

class ScriptTest
  def doll(setting = "doll", folder: "doll/", **properties) = with(keep(L2D.new(folder, "#{setting}.model3.json")), **properties)

  # The colours of the doll's head, when its centre is at this pixel.
  def head_at(x = 272, y = 208) = { [x - 16, y - 16] => RED, [x + 16, y - 16] => GREEN, [x - 16, y + 16] => BLUE }

  # Models follow the real clock, so what takes time is waited for.
  def run_until(what)
    deadline = Time.now + 60
    (Time.now < deadline ? Graphics.update : flunk("gave up waiting for #{what}")) until yield
  end

  # Which of the doll's long motions is playing.
  def playing(model)
    Graphics.wait(2)
    model.get_param("Which")
  end
end

test "the model is drawn upright and to the pixel, from disk or from the archive" do
  ["doll/", "packed/", "人形/"].each do |folder|
    doll(folder: folder)
    assert_pixels head_at.merge([240, 176] => RED, [239, 176] => BLACK, [240, 175] => BLACK,
                                [303, 176] => GREEN, [304, 176] => BLACK, [240, 239] => BLUE, [240, 240] => BLACK), note: folder
    dispose_kept
  end
  assert_pixel BLACK, at: [256, 192]
end

test "position and zoom move the picture and the hit area alike" do
  model = doll(x: 100, y: -50, zoom_x: 2, zoom_y: 0.5)
  assert_pixels({ [308, 142] => RED, [307, 142] => BLACK, [308, 141] => BLACK, [435, 142] => GREEN, [308, 173] => BLUE }, within: 40)
  { [309, 143] => true, [435, 173] => true, [307, 158] => false, [437, 158] => false, [372, 141] => false, [372, 175] => false }
    .each { |point, hit| assert_equal hit, model.hit_test("head", *point), point }
  refute model.hit_test("Head", 372, 158), "an area goes by its name, not by its mesh"
end

test "parameters keep to their ranges, last, and move pixels and hit areas" do
  model = doll
  [[:set_param, [40], 40], [:set_param, [80, 0.25], 50], [:add_param, [30], 80], [:add_param, [-20, 0.5], 70],
   [:set_param, [Float::NAN], 70], [:set_param, [50, Float::NAN], 70], [:add_param, [Float::INFINITY, 0], 70],
   [:set_param, [90, 2], 90], [:add_param, [1e30], 100]].each do |method, arguments, result|
    assert_same arguments[0], model.send(method, "Slide", *arguments)
    assert_equal result, model.get_param("Slide")
    Graphics.update
    assert_equal result, model.get_param("Slide")
  end
  assert_pixels head_at(372).merge([256, 192] => BLACK)
  assert_equal [true, false], [372, 272].map { model.hit_test("head", _1, 208) }
  model.set_param("Fade", 0.5)
  assert_pixels({ [356, 192] => [128, 0, 0], [388, 224] => [64, 64, 64] }, within: 1)
  assert_equal 0.0, model.get_param("NoSuchParameter")
end

test "setting one parameter does not make what a frame added to the others permanent" do
  model = doll
  model.set_expression("glad")
  5.times do
    Graphics.update
    model.set_param("Slide", 1)
    assert_equal 60, model.get_param("Mood")
  end
  model.set_expression("sad")
  Graphics.update
  assert_equal(-60, model.get_param("Mood"))
end

test "expressions replace each other, by name or by chance" do
  model = doll
  name = +"glad"
  assert_same name, model.set_expression(name)
  assert_pixels head_at(272, 148)
  seen = Array.new(20) { model.set_random_expression || Graphics.update || model.get_param("Mood") }
  assert_equal [-60, 60], seen.uniq.sort
  model.set_expression("sad")
  model.set_expression("no such expression")
  assert_pixels head_at(272, 268)
end

test "a motion plays once, even while hidden, and pose and physics follow it" do
  model = doll
  assert_pixels({ [72, 158] => RED, [72, 258] => BLACK })
  model.visible = false
  model.set_random_motion("Step")
  run_until("the motion's end") { model.get_param("Slide") == 80 }
  # Gravity is tilted by 8 degrees, and the output is ten times the angle in radians.
  run_until("the hair to come to rest") { (model.get_param("Hair") - 1.396).abs < 0.001 }
  assert_pixel BLACK, at: [336, 192]
  model.visible = true
  run_until("the other arm") { pixel(screen, 72, 258).first(3) == RED }
  assert_pixels head_at(352).merge([72, 158] => BLACK)
  model.set_motion("Hold", 0)
  assert_equal 1, playing(model)
end

test "a motion gives way only to a higher priority or to force" do
  model = doll("idle")
  assert_equal 1, playing(model), "idle"
  model.set_motion("Hold", 1)
  assert_equal 2, playing(model), "normal over idle"
  model.set_motion("Hold", 0, 1)
  assert_equal 2, playing(model), "only true forces"
  model.set_motion("Hold", 0, true)
  assert_equal 1, playing(model), "force over normal"
  model.set_motion("Hold", 1, true)
  assert_equal 2, playing(model), "force over force"
end

test "a motion that does not exist blocks no other, and its file may come later" do
  model = doll
  [["Hold", 2], ["Hold", -1], ["None", 0], ["Late", 0]].product([false, true]) { |motion, force| model.set_motion(*motion, force) }
  model.set_random_motion("None", true)
  File.binwrite("doll/late.motion3.json", File.binread("doll/hold1.motion3.json"))
  model.set_motion("Late", 0)
  assert_equal 1, playing(model)
ensure
  File.delete("doll/late.motion3.json")
end

test "the model turns toward a point, breathes and has its eyes opened" do
  model = doll(x: 10)
  model.lookat(10 + 272 + 136, 208 - 136)
  run_until("the eyes") { %w[X Y].all? { model.get_param("ParamEyeBall#{_1}") > 0.499 } }
  assert_pixels({ [332, 48] => RED, [282, 68] => BLACK })
  run_until("breath on top of the 15 degrees") { model.get_param("ParamAngleX") > 16 }
  run_until("open eyes") { model.get_param("Blink") == 1 }
end

test "a point out of reach is looked toward, and the model still turns back" do
  model = doll(zoom_x: 1e-45) # the point maps to infinity
  model.lookat(544, 208)
  Graphics.wait(3)
  model.zoom_x = 1
  model.lookat(272, 208)
  run_until("the eyes straight again") { model.get_param("ParamEyeBallX").abs < 0.01 }
end

test "opacity, tone, colour, blend type, z and viewport act as on a sprite" do
  model = doll(opacity: 128)
  assert_pixel [128, 0, 0], at: [256, 192], within: 1
  with(model, opacity: 255, tone: Tone.new).tone.set(0, 100, 0)
  assert_pixel [255, 100, 0], at: [256, 192], within: 1
  with(model, tone: Tone.new, color: Color.new(0, 0, 255))
  assert_pixel BLUE, at: [256, 192]

  square(GREEN, x: 252, y: 188, z: 1)
  assert_pixel GREEN, at: [256, 192]
  with(model, color: Color.new(0, 0, 0, 0), z: 2, blend_type: 1)
  assert_pixel [255, 255, 0], at: [256, 192]

  model.viewport = keep(Viewport.new(50, 0, 272, 416))
  assert_pixels({ [306, 192] => RED, [338, 192] => BLACK })
end

test "the picture is the same after a device reset, a resize and a new device" do
  doll(x: -100).set_param("Slide", 20)
  doll(folder: "packed/", x: 100)
  expected = head_at(192).merge(head_at(372))
  assert_pixels expected
  Graphics.vsync = false
  assert_pixels expected, note: "reset"

  # The model doubles with the frame, but the sprite still shows 544 by 416 pixels of it.
  Graphics.resize_screen(1088, 832)
  assert_pixels({ [452, 384] => RED, [516, 384] => GREEN, [452, 448] => BLACK, [612, 384] => BLACK })
  Graphics.resize_screen(544, 416)
  assert_pixels expected, note: "resize"

  Graphics.__reset__
  unpace_frames
  @kept.grep(L2D).each { _1.viewport = nil }
  assert_pixels expected, note: "new device"
end

test "models that are collected or disposed take only their own textures with them" do
  doll(x: -100)
  doll.dispose
  Thread.new { 5.times { L2D.new("doll/", "doll.model3.json").set_motion("Hold", 0) } && Graphics.update }.join
  run_until("the collector") { GC.start || pixel(screen, 256, 192).first(3) == BLACK }
  assert_pixels head_at(172)
end

test "a settings file that cannot be read raises with its path" do
  %w[doll/none.json dolldoll.model3.json doll/skin.png doll/empty doll/].each do |path|
    assert_raises(RGSSError, "failed to load model setting \n#{path}") { L2D.new(path[0, 4], path[4..]) }
  end
  assert_raises(TypeError) { L2D.new("doll/", nil) }
end

test "a moc that is not named, missing, empty or rejected gives a model that draws nothing" do
  models = %w[nameless mocless hollow moc3 picture].map { keep(L2D.new("doll/", "#{_1}.model3.json")) }
  GC.start
  assert_pixel BLACK, at: [256, 192]
  doll
  assert_pixels head_at
  models.each(&:dispose)
  assert_equal [true] * 5, models.map(&:disposed?)
end

test "other files that are missing or corrupt are left out" do
  model = doll("damaged")
  model.set_expression("glad")
  model.set_motion("Hold", 0)
  Graphics.wait(2)
  assert_pixels head_at.merge([72, 158] => RED, [72, 258] => RED)
  model.dispose
  assert doll("bare").hit_test("head", 272, 208)
  assert_pixel BLACK, at: [256, 192]
end

test "without a model nothing is drawn and the model methods are harmless" do
  models = [keep(L2D.allocate), *%w[nameless moc3].map { keep(L2D.new("doll/", "#{_1}.model3.json")) }]
  models << keep(L2D.allocate).tap { |model| assert_raises(TypeError) { model.send(:initialize, "doll/", nil) } }
  models.each do |model|
    model.viewport = nil
    assert_equal [nil, "glad", nil, nil, nil, false, 5, 6, 0.0],
                 [model.lookat(0, 0), model.set_expression("glad"), model.set_random_expression, model.set_motion("Hold", 0),
                  model.set_random_motion("Hold"), model.hit_test("head", 272, 208), model.set_param("Slide", 5),
                  model.add_param("Slide", 6), model.get_param("Slide")]
  end
  Graphics.vsync = false
  assert_pixel BLACK, at: [256, 192]
end

test "a second initialize replaces the model, unless its settings file cannot be read" do
  model = doll(x: 100)
  model.set_param("Slide", 50)
  assert_raises(RGSSError) { model.send(:initialize, "", "none") }
  assert_pixels head_at(422)
  model.send(:initialize, "packed/", "doll.model3.json")
  assert_pixels head_at(372)
  model.send(:initialize, "doll/", "moc3.model3.json")
  assert_equal [BLACK, 0.0], [pixel(screen, 372, 208).first(3), model.get_param("Slide")]
end

test "setters, argument counts and disposal" do
  model = doll
  { zoom_x: [-2, 1.0], zoom_y: [0, 1.0], opacity: [300, 255], blend_type: [7, 7], effect_name: %w[Glow Glow] }.each do |name, (given, stored)|
    assert_equal stored, with(model, name => given).send(name), name
  end
  assert_arity_error(3, 2) { model.set_random_motion("Hold", true, 0) }
  assert_arity_error(1, 2) { model.set_motion("Hold") }
  assert_arity_error(1, 2) { model.set_param("Slide") }
  assert_arity_error(4, 3) { model.add_param("Slide", 1, 1, 1) }
  assert_raises(RGSSError, "can't dup L2D") { model.dup }
  order = []
  model.hit_test("head", *%i[x y].map { |name| sly_integer(0) { order << name } })
  assert_equal %i[y x], order

  assert_raises(RGSSError, "disposed L2D") { model.set_motion("Hold", sly_integer(0) { model.dispose }) }
  [[:dispose], [:x], [:set_param], [:set_expression, nil], [:zoom_x=, nil]].each do |call|
    assert_raises(RGSSError, "disposed L2D") { model.send(*call) }
  end
  assert_equal [true, Color, Tone], [model.disposed?, model.color.class, model.tone.class]
end
__END__
require Project.path("tests/fixtures/live2d_doll")

variants = {
  idle: { Motions: { Idle: [{ File: "hold1.motion3.json" }], **Live2DDoll.setting[:FileReferences][:Motions] } },
  damaged: { Pose: "skin.png", Physics: "empty", UserData: "none", Expressions: [{ Name: "glad", File: "skin.png" }],
             Motions: { Idle: [{ File: "none" }], Hold: [{ File: "glad.exp3.json" }] }, Textures: ["empty", "skin.png"] },
  bare: { Textures: ["none", "glad.exp3.json"] },
  nameless: { Moc: "" }, mocless: { Moc: "none" }, hollow: { Moc: "empty" }, moc3: { Moc: "real.moc3" },
  picture: { Moc: "skin.png" },
}.to_h { |name, references| ["#{name}.model3.json", Live2DDoll.setting(**references)] }

Live2DDoll.files("doll/", variants.merge("empty" => "", "real.moc3" => "MOC3\3\0\0\0")).merge(Live2DDoll.files("人形/"))
          .each { |name, bytes| stage.write(name, bytes) }
stage.write("packed/doll.model3.json", "the archive comes first")
stage.pack(Live2DDoll.files("packed/"))
