# tools/bench makes the long run.
load "./support/hostile.rb"

test "no call with hostile arguments crashes or hangs the player" do
  Hostile.new(1).run(6000)
end

__END__
require Project.path("tests/fixtures/one_of_each")
OneOfEach.put_on(stage, desktop)
