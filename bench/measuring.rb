# What the files of this folder are written in. It runs inside the player, and reports in lines that tools/bench reads.

# Reports a figure beside its target. `note` is for what the figure was made from.
def row(what, figure, at_most: nil, at_least: nil, unit: nil, note: nil)
  raise ArgumentError, "a row needs a target" unless at_most || at_least

  met = figure.finite? && (!at_most || figure <= at_most) && (!at_least || figure >= at_least)
  amount = ->(number) { [number.integer? ? number : number.to_f.round(3), unit].compact.join(" ") }
  target = [("at least #{amount[at_least]}" if at_least), ("at most #{amount[at_most]}" if at_most)].compact
  puts format("@%s %-66s %11s   %-18s %s", met ? "met" : "missed", what, amount[figure], target.join(", "), note).rstrip
end

# A figure against its baseline. A baseline of zero or less, or a figure below zero, was not measured: the ratio is
# then not a number, and its row misses.
def ratio(figure, baseline) = baseline.positive? && !figure.negative? ? figure.fdiv(baseline) : Float::NAN

# Seconds as text, for a note.
def ms(seconds) = format("%.3f ms", seconds * 1000)

# The seconds that one run of the block takes, on average.
def time(runs = 1, &block)
  started = Bench.now
  runs.times(&block)
  (Bench.now - started) / runs
end

# The same for a block that draws: each run lasts until the device has done the work.
def drawing_time(runs = 1)
  Bench.finish_drawing
  time(runs) do |run|
    yield run
    Bench.finish_drawing
  end
end

def median(samples) = samples.sort.then { |sorted| (sorted[(sorted.size - 1) / 2] + sorted[sorted.size / 2]) / 2.0 }

# The median of what each lambda gives. They take turns, so that a busy spell of the machine hits them all alike,
# and a first round warms them up.
def medians(*samplers, rounds: 15)
  Array.new(1 + rounds) { samplers.map(&:call) }.drop(1).transpose.map { |samples| median(samples) }
end

# How far the block moves a meter of Bench; an array for several meters. Garbage is collected before each reading,
# and what that does is counted too.
def growth(*meters)
  read = lambda do
    GC.start
    meters.map { |meter| Bench.public_send(meter) }
  end
  before = read.call
  yield
  changes = read.call.zip(before).map { |now, earlier| now - earlier }
  meters.one? ? changes.first : changes
end

# Makes Graphics.update wait for nothing. It resets the device.
def unpace
  Graphics.vsync = false
  Graphics.frame_rate = 1_000_000
end

# A window without the focus would stop the frames.
Graphics.background_exec = true
