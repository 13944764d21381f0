def load_rig(skeleton = "rig.skel") = Spine.new("rig.atlas", skeleton)

# Runs the block with a lambda for one frame, once every timeline has had its turn.
def with_skeletons(count, skeleton = "rig.skel", animation = "all")
  spines = Array.new(count) { load_rig(skeleton).tap { _1.set_animation(0, animation) } }
  spines.each { |spine| 70.times { spine.update } }
  frame = lambda do
    spines.each(&:update)
    Graphics.update
  end
  frame.call
  yield frame
ensure
  spines&.each(&:dispose)
end

def frame_with(count) = -> { with_skeletons(count) { |frame| drawing_time(3) { frame.call } } }

unpace
empty, few, many = medians(frame_with(0), frame_with(10), frame_with(40))
few -= empty
many -= empty
row "what 40 skeletons add to a frame, against 10", ratio(many, few), at_most: 4.4, unit: "x", note: "#{ms(many)} / #{ms(few)}"

buffers, allocations = with_skeletons(10) { |frame| growth(:buffers_made, :allocations) { 60.times { frame.call } } }
row "Direct3D buffers made in 60 frames of 10 skeletons", buffers, at_most: 0
row "heap allocations in those frames", allocations, at_most: 0

# A limb bent by IK, a bone placed by a transform constraint and a chain laid along a path, all at work. Such a
# skeleton is small, so it is held against the rig, whose frames are long enough to stand above the noise.
def limbs_with(count) = -> { with_skeletons(count, "limbs.skel", "reach") { |frame| drawing_time(3) { frame.call } } }

empty, rigs, limbs = medians(frame_with(0), frame_with(40), limbs_with(40))
rigs -= empty
limbs -= empty
row "what 40 skeletons with IK, transform and path constraints add to a frame, against 40 of the rig", ratio(limbs, rigs),
    at_most: 1, unit: "x", note: "#{ms(limbs)} / #{ms(rigs)}"
allocations = with_skeletons(10, "limbs.skel", "reach") { |frame| growth(:allocations) { 60.times { frame.call } } }
row "heap allocations in 60 frames of 10 such skeletons", allocations, at_most: 0

# With a skin, event records, and a load that fails at its second page.
def load_and_dispose(times)
  times.times do |i|
    spine = load_rig(i.even? ? "rig.skel" : "rig.json")
    spine.set_skin(%w[plain bright])
    spine.set_animation(0, "walk", false)
    20.times { spine.update }
    spine.dispose
    Spine.new("Bad/rig.atlas", "rig.skel") if i % 10 == 0
  rescue Errno::ENOENT
    next
  end
end

load_and_dispose(50)
memory, blocks, textures = growth(:memory, :live_allocations, :live_textures) { load_and_dispose(500) }
row "memory after loading and disposing 500 skeletons", memory / 1024, at_most: 1024, unit: "KB"
row "heap blocks left by them", blocks, at_most: 8, note: "the collector may hold on to a few disposed objects"
row "textures left by them", textures, at_most: 0
__END__
require Project.path("tests/fixtures/spine_rig")
require Project.path("tests/fixtures/spine_limbs")
files = SpineRig.files("")
files.each { |name, bytes| stage.write(name, bytes) }
SpineLimbs.files("").each { |name, bytes| stage.write(name, bytes) }
files.slice("rig.atlas", "one.png").each { |name, bytes| stage.write("Bad/#{name}", bytes) }
