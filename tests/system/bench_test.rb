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
    raise "on purpose"
  RUBY
  *hits, miss, failure = BenchmarkRun.new(desktop, path).to_enum(:each_row).to_a
  assert_match(/\AFAIL.*on purpose/m, failure.join)
  assert_match(/\Amissed too slow +1.26 +at most 1.25\z/, miss.join(" "))
  assert_equal [], hits.reject { |verdict, _| verdict == "met" }
end
