require Project.path("tools/lib/benchmark_run")

# A meter that is stuck would report every leak as "met".
test "the meters of tools/bench move, a miss is told from a hit, and an error fails" do
  path = "#{desktop.folder}/meters_bench.rb"
  File.write(path, <<~'RUBY')
    kept = []
    picture = Bitmap.new(8, 8)
    {
      %i[allocations live_allocations] => -> { kept << Color.new },
      %i[memory] => -> { kept << "x" * 4_000_000 },
      %i[handles files_opened] => -> { kept << File.open("main.rb") },
      %i[threads] => -> { kept << Thread.new { sleep } },
      %i[textures_made live_textures texture_locks] => -> { kept << Bitmap.new(8, 8) },
      %i[targets_made] => -> { Graphics.resize_screen(320, 240) },
      %i[draw_calls texture_uploads] => -> { (kept << Sprite.new).last.bitmap = picture; Graphics.update },
    }.each do |meters, work|
      meters.zip(Array(growth(*meters, &work))) { |meter, change| row meter, change, at_least: 1 }
    end
    row "live_textures falls", growth(:live_textures) { picture.dispose; Graphics.update }, at_most: -1
    row "gdi_objects", Bench.gdi_objects, at_least: 1
    row "too slow", 1.26, at_most: 1.25
    # A baseline of -0.055 ms once made -154 x, which is below any target.
    { "a baseline below zero" => [8.47, -0.055], "no baseline" => [1, 0], "a figure below zero" => [-1, 2] }.each do |what, (figure, baseline)|
      row what, ratio(figure, baseline), at_most: 4, at_least: -1e9
    end
    row "no end", 1.0 / 0, at_least: 20
    raise "on purpose"
  RUBY
  *hits, slow, below, none, negative, endless, failure = BenchmarkRun.new(desktop, path).to_enum(:each_row).to_a
  assert_match(/\AFAIL.*on purpose/m, failure.join)
  assert_match(/\Amissed too slow +1.26 +at most 1.25\z/, slow.join(" "))
  [below, none, negative, endless].each { |row| assert_equal "missed", row.first, row.join(" ") }
  assert_equal [], hits.reject { |verdict, _| verdict == "met" }
end
