require_relative "fuzzing"
require_relative "scenario"
require_relative "../../tests/support/assertions"

# A source of tests. It splits into jobs, each of which runs on one desktop and gives a list of outcomes.
class Suite
  FAILURES = Project.path("build/failures")

  Job = Struct.new(:title, :work)
  Outcome = Struct.new(:name, :failure)

  attr_reader :path

  def initialize(path) = @path = path

  def preset = "windows"

  # One job for all the tests whose names hold `filter`.
  def jobs(filter) = [Job.new(path, ->(desktop) { run(desktop, filter) })]
end

class FormatSuite < Suite
  def preset = nil

  def run(_desktop, _filter)
    output, status = Open3.capture2e(Project.path("tools/format"), "--check")
    [Outcome.new("the sources are formatted (run tools/format)", (output.lines.first(20).join unless status.success?))]
  end
end

# doctest cases, built natively under the sanitizers.
class UnitSuite < Suite
  def preset = "native"

  def run(_desktop, filter)
    program = Project.binary("unit_tests", preset: preset)
    fixtures = { "LUMENVEX_FIXTURES" => write_fixtures }
    output, status = Open3.capture2e(fixtures, "timeout", "300", program, "--test-case=*#{filter}*", chdir: Project::ROOT)
    output = output.scrub  # a failing check may print the bytes of a file
    passed, failed = output.match(/test cases:.*?(\d+) passed \|\s*(\d+) failed/)&.captures&.map(&:to_i) || [0, 0]
    failed = 1 if failed.zero? && !status.success?
    Array.new(passed) { Outcome.new(path) } + Array.new(failed) { |i| Outcome.new(path, i.zero? ? output : "see above") }
  end

  private

  # The files that the unit tests read, made as the script tests make theirs. Answers their folder.
  def write_fixtures
    require_relative "../../tests/fixtures/spine_rig"
    require_relative "../../tests/fixtures/spine_limbs"
    folder = Project.path("build", preset, "fixtures")
    FileUtils.rm_rf(folder)
    rig = SpineRig.files("")
    spine = rig.slice("rig.atlas", "rig.json", "rig.skel", "editor.skel")
              .merge(SpineRig.corrupt_files(rig).transform_keys { "Corrupt/#{_1}" })
              .merge(SpineLimbs.files(""))
    spine.each do |name, bytes|
      path = File.join(folder, "spine", name)
      FileUtils.mkdir_p(File.dirname(path))
      File.binwrite(path, bytes)
    end
    folder
  end
end

# A few seconds of each fuzz target, from its seeds and the inputs kept in tests/fuzz/inputs only.
class FuzzSuite < Suite
  SECONDS = 5

  def preset = Fuzzing::PRESET

  def jobs(filter)
    Fuzzing::TARGETS.select { _1.include?(filter) }.map do |target|
      Job.new("#{path}/#{target}", ->(_desktop) { [run(target)] })
    end
  end

  private

  def run(target)
    Dir.mktmpdir("fuzz") do |folder|
      run = Fuzzing.run(target, SECONDS, corpus: "#{folder}/corpus", findings: "#{folder}/findings")
      failure = run.output.lines.grep(/ERROR|SUMMARY|^\s+#\d+ |Test unit/).first(30).join unless run.clean?
      if failure && run.findings.any?
        kept = FileUtils.mkdir_p(File.join(FAILURES, "fuzz", target)).first
        FileUtils.cp(run.findings, kept)
        failure += "the inputs are in #{kept}\n"
      end
      Outcome.new("fuzz_#{target}: #{SECONDS} s without a finding (#{run.summary})", failure)
    end
  end
end

# A file of tests that one player runs as its script (tests/support/script_test.rb).
class ScriptSuite < Suite
  def run(desktop, filter)
    scenario = Scenario.new(desktop)
    player = scenario.start(prepare(scenario, filter))
    status = player.exit_status(limit: 300)
    outcomes = read_outcomes(player.output)
    return outcomes if status.zero? && player.output.end_with?("@done\n")

    outcomes << Outcome.new("the player runs to the end", "status #{status}\n#{last_words(player)}")
  rescue StandardError => error
    [Outcome.new("the player runs to the end", "#{error.full_message(highlight: false)}#{last_words(player)}")]
  ensure
    keep_pictures(player.stage) if player
    scenario.finish
  end

  private

  def prepare(scenario, filter)
    scenario.stage_script(path, before: %(load "./support/script_test.rb"), after: "ScriptTest.run(#{filter.dump})")
  end

  def read_outcomes(output)
    output.scan(/^@(pass|fail) (".*?")(?:\t(".*"))?$/).map { |_, name, why| Outcome.new(name.undump, why&.undump) }
  end

  def last_words(player) = player&.output.to_s.sub(/\A.*^(?=@start)/m, "").lines.first(40).join

  def keep_pictures(stage)
    pictures = Dir[stage.path("failed-*.png")]
    FileUtils.cp(pictures, FileUtils.mkdir_p(FAILURES).first) if pictures.any?
  end
end

# A file of tests that drive players from outside. Each runs in a Scenario of its own, whose class is the
# file, so the file can define helper methods and constants.
class SystemSuite < Suite
  # A test that fills its player's memory makes it hold about 4 GB. Only this many run at once, so that they
  # leave the machine room for the other tests beside them.
  MEMORY_FILLERS = SizedQueue.new(2)

  def jobs(filter)
    tests = {}
    scenario_class = Class.new(Scenario) { include Assertions }
    scenario_class.define_singleton_method(:test) do |name, fills_memory: false, &body|
      tests[name] = [body, fills_memory]
    end
    scenario_class.class_eval(File.read(Project.path(path)), Project.path(path))
    tests.select { |name, _| name.include?(filter) }.map do |name, (body, fills_memory)|
      Job.new("#{path}: #{name}", lambda do |desktop|
        taking_turns(fills_memory) { [run_test(scenario_class.new(desktop), name, body)] }
      end)
    end
  end

  private

  def taking_turns(fills_memory)
    return yield unless fills_memory

    MEMORY_FILLERS.push(true)
    begin
      yield
    ensure
      MEMORY_FILLERS.pop
    end
  end

  def run_test(scenario, name, body)
    scenario.instance_exec(&body)
    Outcome.new(name)
  rescue StandardError, Assertions::Failure => error
    scenario.desktop.screenshot("#{FileUtils.mkdir_p(FAILURES).first}/#{name.gsub(/\W+/, "-")}.png")
    where = error.backtrace.grep(/_test\.rb/).join("\n")
    Outcome.new(name, "#{error.message}\n#{where}\n#{scenario.transcript.lines.last(30).join}")
  ensure
    scenario.finish
  end
end
