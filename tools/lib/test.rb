require "etc"
require_relative "test_suites"

path_filter, name_filter = ARGV.fetch(0, "").split(":", 2)
files = ->(pattern) { Dir.glob(pattern, base: Project::ROOT) }
suites = [
  *files["tests/system/**/*_test.rb"].map { SystemSuite.new(_1) },
  *files["tests/scripts/**/*_test.rb"].map { ScriptSuite.new(_1) },
  UnitSuite.new("tests/unit"),
  FuzzSuite.new("tests/fuzz"),
  FormatSuite.new("format"),
].select { |suite| suite.path.include?(path_filter.to_s) }

suites.map(&:preset).compact.uniq.each { |preset| Project.build(preset) }
FileUtils.rm_rf(Suite::FAILURES)

jobs = Queue.new(suites.flat_map { |suite| suite.jobs(name_filter.to_s) }).close
results = Queue.new
workers = [Integer(ENV.fetch("LUMENVEX_JOBS", [Etc.nprocessors * 2 / 3, 1].max)), jobs.size].min

Array.new(workers) do
  Thread.new do
    Desktop.open do |desktop|
      desktop.keep_wine_running
      while (job = jobs.pop)
        started = Waiting.now
        outcomes = job.work.call(desktop).each { results << _1 }
        failures = outcomes.select(&:failure)
        summary = format("%-4s %s (%d, %.1f s)", failures.empty? ? "ok" : "FAIL", job.title, outcomes.size,
                         Waiting.now - started)
        puts [summary, *failures.map { "  #{_1.name}\n#{_1.failure.gsub(/^/, "    ")}" }].join("\n") + "\n"
        $stdout.flush
      end
    end
  end
end.each(&:join)

failed, passed = Array.new(results.size) { results.pop }.partition(&:failure)
puts "#{passed.size} passed, #{failed.size} failed"
exit failed.empty? && passed.any?
