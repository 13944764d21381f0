load "./support/hostile.rb"

CALLS = 1_000_000
SEEDS = [7, 11, 13].freeze

# These raise whatever they are given.
refusing = /#(clone|dup)$|^(ColorArray|Input::Controller::State)#initialize/
unreached = nil
SEEDS.each do |seed|
  hostile = Hostile.new(seed)
  ended = nil
  seconds = time do
    hostile.run(CALLS)
  rescue Exception => e # whatever ends the run early, its row tells
    ended = e
  end
  row "hostile calls without a crash or a hang, seed #{seed}", hostile.calls_made, at_least: CALLS,
      note: ["in #{seconds.round} s", ended && "ended by #{ended.class}: #{ended.message}"].compact.join("; ")
  never = hostile.never_accepted.grep_v(refusing)
  unreached = unreached ? unreached & never : never
end
row "methods that never accepted a call", unreached.size, at_most: 0, note: unreached.join(" ")
__END__
require Project.path("tests/fixtures/one_of_each")
OneOfEach.put_on(stage, desktop)
