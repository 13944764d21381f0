require_relative "benchmark_run"

paths = Dir.glob("bench/*_bench.rb", base: Project::ROOT).select { _1.include?(ARGV.fetch(0, "")) }
abort "usage: tools/bench [FILTER], where FILTER is part of the name of a file in bench/" if paths.empty?

Project.build("windows")
$stdout.sync = true
verdicts = Hash.new(0)
puts "32-bit code is emulated here, which makes SSE and floating point far slower than they are." if ENV["LUMENVEX_EMULATED"]

# One player at a time, so that none disturbs another.
Desktop.open do |desktop|
  desktop.keep_wine_running
  paths.each do |path|
    puts path
    BenchmarkRun.new(desktop, path).each_row do |verdict, text|
      verdicts[verdict] += 1
      puts format("  %-6s  %s", verdict, text)
    end
  end
end

puts "#{verdicts["met"]} met, #{verdicts["missed"]} missed, #{verdicts["FAIL"]} failed"
exit verdicts["FAIL"].zero?
