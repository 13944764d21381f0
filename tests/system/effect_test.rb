# Players' machines compile the effect with whatever compiler their DirectX runtime brings. One that moves no
# work into preshaders must fit every pass into ps_2_0 as well.
EFFECT = Project.path("Game/render/shaders/effect.fx")

def shader_slots(*arguments)
  folder = stage("").path("shader_compiler")
  FileUtils.cp(Project.binary("shader_slots.exe"), folder)
  desktop.run(Desktop::WINE64, "#{folder}/shader_slots.exe", "Z:#{EFFECT.tr("/", "\\")}", *arguments).delete("\r")
end

test "every pass of the effect fits ps_2_0 without preshaders" do
  passes = File.read(EFFECT).scan(/^\s*pass (\w+) \{[^}]*?compile (ps_2_0) (\w+)\(\);/)
  assert_equal 11, passes.size, "the built-in passes"
  assert_equal "effect compiled\n", shader_slots

  slots = shader_slots("ps_2_0", *passes.map(&:last).uniq).lines.to_h { |line| [line[/\S+/], line.split.drop(1).map(&:to_i)] }
  puts "Slots of each pass without preshaders (all, texture, arithmetic; ps_2_0 allows 96, 32, 64):",
       passes.map { |pass, _, shader| format("  %-22s %-24s %3d %3d %3d", pass, shader, *slots.fetch(shader)) }
  passes.each do |pass, _, shader|
    all, texture, arithmetic = slots.fetch(shader)
    assert all <= 96 && texture <= 32 && arithmetic <= 64, "#{pass}: #{slots[shader]}"
  end
end
