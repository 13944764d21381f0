# The skeleton is described in tests/fixtures/spine_rig.rb.
load "./support/pictures.rb"

INITIAL_MIX_TIME = Spine.mix_time
teardown { Spine.mix_time = INITIAL_MIX_TIME }

def rig(skeleton = "Disk/rig.skel", *viewport) = keep(Spine.new(skeleton.sub(/\w+\.\w+\z/, "rig.atlas"), skeleton, *viewport))

def step(spine, frames = 1) = spine.tap { frames.times { spine.update } }

def playing(animation, frames, spine = rig) = step(spine.tap { _1.set_animation(0, animation) }, frames)

# Places are in the skeleton's terms: from the centre of the screen, y up.
def assert_pose(expected, note = nil)
  assert_pixels expected.transform_keys { |x, y| [272 + x, 208 - y] }, within: 2, note: note
end

# The quarters of a flag, in reading order.
def flag(x, y, colors = [RED, GREEN, BLUE, WHITE], across: 10, down: 10)
  [[x - across, y + down], [x + across, y + down], [x - across, y - down], [x + across, y - down]].zip(colors).to_h
end

# The white square of 8 pixels on the bone "mover".
def mover(x, y) = { [x, y] => WHITE, [x - 7, y] => BLACK, [x + 7, y] => BLACK, [x, y - 7] => BLACK, [x, y + 7] => BLACK }

def fired(spine, track = 0) = %w[Start Interrupt End Complete Dispose].select { spine.get_event_triggered(track, "__#{_1}") }

FORMS = %w[Disk/rig.json Disk/rig.skel Disk/editor.skel Packed/rig.skel Disk\\rig.skel rig.json 盘/rig.json].freeze
ON_ITS_SIDE = [GREEN, WHITE, RED, BLUE].freeze

test "the setup pose is the same from every form of the files" do
  FORMS.each do |path|
    spine = rig(path)
    assert_pose({
      **flag(-200, 100), **flag(0, 100), **mover(1, 0),
      **flag(-108, 80, across: 8, down: 4), [-128, 80] => BLACK, [-108, 92] => BLACK, # trimmed
      [120, 100] => WHITE, [145, 100] => BLACK, # weighted
      [-200, 0] => [255, 128, 0], [-100, 0] => BLUE, # additive; multiply draws as normal
      [150, -150] => WHITE, [100, -100] => BLACK, # the elbow
      [0, -100] => BLACK, [10, 10] => BLACK # no skin; outlines draw nothing
    }, path)
    spine.dispose
  end
end

test "every kind of timeline, halfway through" do
  Spine.mix_time = 0
  FORMS.first(3).each do |path|
    spine = playing("all", 30, rig(path))
    assert_pose({
      **flag(-190, 100, ON_ITS_SIDE), [-116, 84] => BLACK, # attachments
      **flag(150, 0, ON_ITS_SIDE), **mover(0, 40), # 90 degrees; an eighth of the way on the curve
      [-225, -100] => [255, 127, 127], [-235, -100] => BLACK, # scale and colour
      [-88, -95] => GREEN, [-108, -95] => BLACK, # shear; a stepped colour
      [35, 110] => GREEN, [45, 110] => BLACK, [155, 100] => WHITE, [165, 100] => BLACK, [103, 140] => WHITE, # deformed
      [100, -100] => WHITE, [150, -150] => BLACK, [-100, 0] => RED # the elbow; the draw order
    }, path)
    step(spine, 20)
    assert_pose({ [-100, 0] => BLUE }, path)
    playing("high", 2, spine)
    assert_pose({ **flag(-200, 100), **flag(150, 0), [35, 110] => BLACK, [150, -150] => WHITE }, "#{path} back in the setup pose")
    spine.dispose
  end
end

test "position and zoom show from the next update, opacity at once" do
  spine = with(rig, x: 20, y: 10, zoom_x: -1, zoom_y: 0.5, opacity: 128)
  assert_pose({ [-210, 110] => [128, 0, 0] })
  with(spine, opacity: 999).update
  assert_pose flag(220, 40, [GREEN, RED, WHITE, BLUE], down: 5)
  assert_equal [20, 10, -1.0, 0.5, 255], %i[x y zoom_x zoom_y opacity].map { spine.send(_1) }
  [0, Float::NAN].each do |zoom|
    with(spine, zoom_x: zoom).update
    assert_pose({ [220, 40] => BLACK })
  end
end

test "constraints place bones alike from either form of the file" do
  %w[Disk/limbs.json Disk/limbs.skel].each do |path|
    spine = keep(Spine.new("Disk/rig.atlas", path))
    assert_pose({
      [-90, -15] => WHITE, [-75, 0] => BLACK, # the lower bone of the limb, bent below the line to the goal
      [-140, 10] => WHITE, [-100, 50] => BLACK, # set relative to that bone after it was bent
      [150, -115] => WHITE, [150, -105] => WHITE, [150, -95] => WHITE, [150, -85] => BLACK, [5, 0] => BLACK # the links
    }, path)
    spine.dispose
  end
end

# "keyed" bends the limb the other way, and takes the other two constraints' moves to nothing.
test "the constraints' timelines play alike from either form of the file" do
  %w[Disk/keyed.json Disk/keyed.skel].each do |path|
    spine = playing("keyed", 10, keep(Spine.new("Disk/rig.atlas", path)))
    assert_pose({
      [-90, 15] => WHITE, [-90, -15] => BLACK, # the lower bone, above the line to the goal
      [100, 100] => WHITE, [-140, 10] => BLACK, # the copy where it was set up
      [5, 0] => WHITE, [150, -115] => BLACK # the links too
    }, path)
    spine.dispose
  end
end

test "sprites around it are drawn rightly, and its y plays no part in the order" do
  spine = with(playing("high", 1), y: 8)
  below = square(BLUE, 60, x: 42, y: 86, z: -1)
  above = square([0, 255, 0, 128], x: 76, y: 102, tone: Tone.new(0, -255, 255))
  spine.update
  assert_pixels({ [44, 88] => BLUE, [62, 106] => RED, [80, 106] => [0, 127, 128] }, within: 2)
  spine.z = 1
  assert_pixel GREEN, at: [80, 106]
  spine.visible = 1
  below.dispose
  above.dispose
  assert_pixel BLACK, at: [62, 106]
end

test "in a viewport it is scaled to the rectangle" do
  viewport = with(keep(Viewport.new(100, 50, 272, 208)), ox: 30)
  spine = rig("Disk/rig.skel", viewport)
  assert_same viewport, spine.viewport
  assert_pixels({ [131, 99] => RED, [141, 109] => WHITE, [62, 98] => BLACK })
  spine.viewport = nil
  assert_pixels({ [131, 99] => BLACK, [62, 98] => RED })
end

test "skins combine, the later over the earlier" do
  Spine.mix_time = 0
  FORMS.first(2).each do |path|
    spine = rig(path)
    { "plain" => [WHITE, BLACK, WHITE, GREEN], %w[plain nothing bright] => [RED, RED, WHITE, WHITE],
      %w[bright plain] => [WHITE, BLACK, WHITE, WHITE], [] => [BLACK, BLACK, BLACK, GREEN],
      "bright" => [RED, RED, BLACK, WHITE], "" => [BLACK, BLACK, BLACK, GREEN] }.each do |names, colors|
      assert_equal nil, spine.set_skin(names)
      assert_pose [[-5, -95], [-15, -85], [50, -100], [10, 110]].zip(colors).to_h, "#{path} #{names}"
    end
    spine.set_skin("bright")
    playing("all", 30, spine)
    assert_pose({ [35, 110] => WHITE }, "#{path}: a linked mesh deforms as its parent")
    assert_raises(TypeError, "wrong argument type") { spine.set_skin(1) }
    assert_raises(TypeError) { spine.set_skin(["plain", 1]) }
    spine.dispose
  end
end

test "a bone stays where it is put, unless it is keyed" do
  spine = rig
  spine.set_bone_position("flag", -200, 50.0)
  spine.set_bone_position("mover", 30, 30)
  spine.set_bone_position("goal", 100, -40)
  spine.set_bone_position("nothing", "not", "converted")
  step(spine, 9)
  assert_pose({ **flag(-200, 50), **mover(10, 0), [100, -100] => WHITE })
  assert_raises(TypeError) { spine.set_bone_position("flag", "a", 0) }
end

test "animations cross-fade over the mix time of the load" do
  assert_equal 0.10000000149011612, Spine.mix_time
  Spine.mix_time = 0.5
  spine = playing("high", 40)
  Spine.mix_time = 0.25
  playing("right", 15, spine)
  assert_pose mover(30, 30)
  step(spine, 20).clear_animation(0)
  step(spine, 5)
  assert_pose mover(40, 0)
  step(spine, 15)
  assert_pose mover(0, 0)
end

test "a higher track is laid over a lower one by its alpha" do
  spine = playing("high", 10)
  spine.set_animation(255, "right")
  spine.set_animation_alpha(255, 0.25)
  [-1, 256, 2**31 - 1].each { |track| [spine.set_animation(track, "walk"), spine.clear_animation(track)] }
  [-1, 3, 300].each { |track| spine.set_animation_alpha(track, 0) }
  ["nothing", ""].each { |name| spine.set_animation(0, name) }
  spine.update
  assert_pose mover(15, 45)
  assert_equal [%w[Start], []], [fired(spine, 255), fired(spine, 256)]
end

# In tracks.json, "sideways" and "upright" show the flag on its side and upright; loading plays "aim", a pose of no
# length that puts the mover at (60, 0).
def tracks = keep(Spine.new("Disk/rig.atlas", "Disk/tracks.json"))

test "a higher track shows what it keys over a lower one until it has mixed out" do
  [true, false].each do |cleared|
    spine = step(tracks.tap { _1.set_animation(0, "sideways") }, 10)
    spine.set_animation(1, "upright", cleared)
    step(spine, 10).clear_animation(1) if cleared
    step(spine, 3)
    assert_pose flag(-200, 100), cleared ? "cleared" : "played once"
    step(spine, 10)
    assert_pose flag(-190, 100, ON_ITS_SIDE)
    spine.dispose
  end
end

# The looped pose is held for the one-shot, and fades as the empty animation behind that mixes in: after four
# updates by half, with the one-shot, which had come in by a sixth, adding a sixth of what is left of it: 30 + 30 / 12.
test "a pose of no length that loading looped mixes back to the setup pose when played once" do
  spine = tracks
  assert_pose mover(60, 0)
  spine.set_animation(0, "aim", false)
  step(spine, 4)
  assert_pose mover(32, 0), "halfway"
  step(spine, 10)
  assert_pose mover(0, 0)
end

test "without a loop it plays once and the track ends empty" do
  spine = rig
  spine.set_animation(0, "high", 1)
  step(spine, 40)
  assert_pose mover(0, 60)
  step(spine, 40)
  assert_pose mover(0, 0)
  fired(spine)
  assert_equal [], fired(step(spine, 70))
end

test "the five fixed events" do
  spine = rig
  assert_equal [], fired(step(spine, 57))
  assert_equal %w[Complete], fired(step(spine, 3))
  spine.set_animation(0, "high")
  assert_equal %w[Start Interrupt], fired(spine)
  assert_equal %w[End Dispose], fired(step(spine, 10))
end

# Records of the updates after the call, by update; every other update has none. Steps of 1/60 s add up in single
# precision, and a mix of 0.1 s is done after six of them.
def records(spine, count) = (1..count).to_h { [_1, fired(step(spine))] }.reject { _2.empty? }

test "the animation that loading plays mixes out when replaced, and completes while it does" do
  spine = step(rig, 56) # "walk", of 1 s, is at 57/60 s
  spine.set_animation(0, "high")
  fired(spine)
  assert_equal({ 4 => %w[Complete], 7 => %w[End Dispose] }, records(spine, 10))
end

# "walk", which loading started, is out after seven updates. The empty animation is queued twice the mix before the
# end of "high", at 0.8 s, and takes over at the first update after one that passed that; being of no length, it
# completes at once. "high" is out six updates later, and never completes.
test "played once, an animation begins to mix out to nothing before its end" do
  spine = rig
  spine.set_animation(0, "high", false)
  fired(spine)
  expected = { 7 => %w[End Dispose], 50 => %w[Start Interrupt Complete], 56 => %w[End Dispose], 57 => %w[End Dispose] }
  assert_equal expected, records(spine, 70)
end

test "an event is remembered with the values of its last firing" do
  FORMS.first(2).each do |path|
    spine, idle = rig(path), rig(path)
    values = ->(name) { %w[int float string].map { spine.send("get_event_#{_1}_data", 0, name) } }
    assert_equal [false, 0, 0.0, ""], [step(spine, 13).get_event_triggered(0, "step"), *values["step"]]
    spine.update
    assert_equal [false, false], [idle.get_event_triggered(0, "step"), spine.get_event_triggered(1, "step")]
    assert_equal [true, true, true, false], [true, true, 1, false].map { spine.get_event_triggered(0, "step", _1) }
    assert_equal [-7, 0.5, ("长" * 300).b, "ASCII-8BIT"], [*values["step"], values["step"].last.encoding.name]
    step(spine, 15)
    assert_equal [[3, 0.5, "own"], [0, 0.0, ""]], [values["step"], values["plain"]]
  end
end

test "a later skeleton never sees the events of a disposed one" do
  20.times do
    spine = rig
    assert_equal [[], 0], [fired(spine), spine.get_event_int_data(0, "step")]
    playing("walk", 20, spine).dispose
  end
end

test "files that are not there" do
  {
    %w[none%s.atlas rig.json] => "failed to load atlas: none%s.atlas",
    %w[rig.atlas 无%n.skel] => "failed to load binary skeleton: 无%n.skel",
    %w[Packed/rig.atlas Packed/rig.json] => "failed to load json skeleton: Packed/rig.json",
    %w[rig.atlas rig.JSON] => "undefined skeleton format: rig.JSON", %w[rig.atlas rig] => "undefined skeleton format: rig",
  }.each { |paths, message| assert_raises(RGSSError, message) { Spine.new(*paths) } }
  assert_raises(Errno::ENOENT, %r{Bad/two\.png}) { Spine.new("Bad/rig.atlas", "rig.skel") }
  assert_pose({ [-210, 110] => BLACK })
end

test "files that are corrupt" do
  Dir["Corrupt/*"].tap { assert _1.size > 20 }.each do |path|
    kind = { ".atlas" => "atlas", ".json" => "json skeleton", ".skel" => "binary skeleton" }[File.extname(path)]
    paths = kind == "atlas" ? [path, "rig.skel"] : ["rig.atlas", path]
    assert_raises(RGSSError, "failed to load #{kind}: #{path}") { keep(Spine.new(*paths)) && path }
  end
end

test "a load error names its path in binary text, as the runtime's errors do" do
  error = (Spine.new("盘/none.atlas", "rig.skel") rescue $!)
  assert_equal [RGSSError, "failed to load atlas: 盘/none.atlas".b, "ASCII-8BIT"],
               [error.class, error.message, error.message.encoding.name]
end

CALLS = {
  update: [], set_animation: [0, "walk"], set_animation_alpha: [0, 1], clear_animation: [0], set_skin: ["plain"],
  set_bone_position: ["root", 0, 0], get_event_triggered: [0, "step"], get_event_int_data: [0, "step"],
  get_event_float_data: [0, "step"], get_event_string_data: [0, "step"], viewport: [], x: [], z: [],
}.freeze

test "without a skeleton it does nothing, and disposed it raises" do
  spine = keep(Spine.allocate)
  assert_equal [*[nil] * 6, false, 0, 0.0, "", nil, 0, 0], CALLS.map { |name, arguments| spine.send(name, *arguments) }
  assert_arity_error(1, 2) { Spine.new("rig.atlas") }
  assert_raises(TypeError, "can't convert String into Viewport") { Spine.new(nil, nil, "") }
  assert_raises(RGSSError, "can't dup Spine") { spine.dup }
  2.times { spine.dispose }
  CALLS.each { |name, arguments| assert_raises(RGSSError, "disposed spine") { spine.send(name, *arguments) } }
  assert_arity_error(4, 3) { spine.set_animation(0, "walk", true, 0) }
  assert_raises(RGSSError, "disposed spine") { spine.get_event_triggered }
end

test "initialize again loads anew and keeps the settings" do
  spine = with(playing("high", 10), x: 20, z: 3, visible: false)
  spine.send(:initialize, "rig.atlas", "rig.json")
  assert_pose mover(21, 0)
  assert_equal [3, []], [spine.z, fired(spine)]
end

test "an argument may dispose it while being converted" do
  spine = rig
  name = Object.new.tap { |object| object.define_singleton_method(:to_str) { spine.dispose || "plain" } }
  assert_raises(RGSSError, "disposed spine") { spine.set_skin([name]) }
  spine = rig
  number = Class.new(Numeric) { define_method(:to_f) { spine.dispose || 1.0 } }.new
  assert_raises(RGSSError, "disposed spine") { spine.set_bone_position("root", number, 0) }
end
__END__
require Project.path("tests/fixtures/spine_rig")
require Project.path("tests/fixtures/spine_limbs")
SpineLimbs.files("Disk/").each { |name, bytes| stage.write(name, bytes) }
SpineLimbs.skeleton.tap do |keyed|
  keyed["animations"]["keyed"] = {
    ik: { arm: [{ bendPositive: false, mix: 1 }] }, transform: { copy: [{ translateMix: 0, rotateMix: 0.5 }] },
    path: { rope: { position: [{ position: 0 }], spacing: [{ time: 0.5 }], mix: [{ rotateMix: 0, translateMix: 0 }] } },
  }
  keyed = JSON.parse(JSON.generate(keyed))
  { "Disk/keyed.json" => JSON.generate(keyed), "Disk/keyed.skel" => SpineBinary.new(keyed).bytes }.each { stage.write(_1, _2) }
end
SpineRig.skeleton.tap do |tracks|
  flag = ->(name) { { slots: { flag: { attachment: [{ name: }] } } } }
  tracks["animations"] = { aim: { bones: { mover: { translate: [{ x: 60 }] } } }, sideways: flag["sideways"],
                           upright: flag["flag"], **tracks["animations"] }
  stage.write("Disk/tracks.json", JSON.generate(tracks))
end
files = SpineRig.files("")
["", "Disk/", "盘/"].product(files.to_a) { |folder, (name, bytes)| stage.write(folder + name, bytes) }
stage.pack(files.transform_keys { "Packed/#{_1}" })
files.slice("rig.atlas", "one.png").each { |name, bytes| stage.write("Bad/#{name}", bytes) }

SpineRig.corrupt_files(files).each { |name, bytes| stage.write("Corrupt/#{name}", bytes) }
