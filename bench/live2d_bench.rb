def doll = L2D.new("doll/", "doll.model3.json")

def load_draw_and_dispose(times)
  times.times do
    model = doll
    model.set_motion("Step", 0)
    Graphics.update
    model.dispose
  end
end

unpace
models = Array.new(4) { doll }
models.first(2).each { |model| model.set_motion("Hold", 0) }
Graphics.update
targets, files = growth(:targets_made, :files_opened) do
  100.times do |frame|
    models.each { |model| model.set_param("Slide", frame) }
    Graphics.update
  end
end
row "render targets made in 100 frames of 4 Live2D models", targets, at_most: 0
row "files opened in those frames", files, at_most: 0
models.each(&:dispose)

load_draw_and_dispose(50)
memory, blocks, textures = growth(:memory, :live_allocations, :live_textures) { load_draw_and_dispose(500) }
row "memory left by 500 Live2D models, loaded, drawn and disposed", memory / 1024, at_most: 1024, unit: "KB"
# The collector may take a stale word on the stack for the last model, and keep its few blocks.
row "heap blocks left by them", blocks, at_most: 20
row "textures left by them", textures, at_most: 0
__END__
require Project.path("tests/fixtures/live2d_doll")

# The idle motion's file is missing, and must not be looked for again and again.
motions = { Idle: [{ File: "none" }], **Live2DDoll.setting[:FileReferences][:Motions] }
Live2DDoll.files("doll/", "doll.model3.json" => Live2DDoll.setting(Motions: motions)).each { stage.write(_1, _2) }
