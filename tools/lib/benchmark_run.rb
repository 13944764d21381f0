require_relative "scenario"

# One file of bench/, run by a player whose runtime has the Bench module.
class BenchmarkRun
  TIME_LIMIT = 3600

  def initialize(desktop, path)
    @scenario = Scenario.new(desktop)
    @path = path
  end

  # Yields the verdict and the text of each row as soon as it is measured; last "FAIL", if the script did not end well.
  def each_row
    player = @scenario.start(stage)
    seen = 0
    Waiting.wait_until("the player to end", limit: TIME_LIMIT, every: 0.5) do
      running = player.running?
      rows = player.output.scan(/^@(met|missed) (.*)\n/)
      rows.drop(seen).each { |row| yield(*row) }
      seen = rows.size
      !running
    end
    status = player.exit_status
    raise Player::Ended, "the player ended with status #{status}" unless status.zero? && player.output.match?(/^@done$/)
  rescue StandardError => error
    yield "FAIL", "#{error.message}\n#{@scenario.transcript.lines.grep_v(/^@/).last(40).join}"
  ensure
    @scenario.finish
  end

  private

  def stage
    @scenario.stage_script(@path, before: %(load "./measuring.rb"), after: %(puts "@done")).tap do |stage|
      stage.install_binary("bench_runtime.dll", as: Stage::RUNTIME)
      FileUtils.cp(Project.path("bench/measuring.rb"), stage.folder)
    end
  end
end
