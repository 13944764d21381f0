load "./support/hostile.rb"

CALLS = 200_000

hostile = Hostile.new(2)
seconds = time { hostile.run(CALLS) }
row "hostile calls without a crash or a hang", CALLS, at_least: 200_000, note: "in #{seconds.round} s"

# These raise whatever they are given.
refusing = /#(clone|dup)$|^(ColorArray|Input::Controller::State)#initialize/
unreached = hostile.never_accepted.grep_v(refusing)
row "methods that never accepted a call", unreached.size, at_most: 0, note: unreached.join(" ")
__END__
require Project.path("tests/fixtures/one_of_each")
OneOfEach.put_on(stage, desktop)
