require_relative "waiting"

# What comes out of a desktop's speakers, as a row of short moments.
#
# On a busy machine the sound has gaps and arrives late. So a test names what it expects to hear next, and
# the recording is searched onward until enough moments fit, whatever lies between them.
class Recording
  include Waiting

  RATE = 44_100
  FRAMES = 882 # 20 ms
  FRAME_BYTES = 8

  # The peak of each channel, and the frequency of the louder one (nil for silence).
  Moment = Struct.new(:left, :right, :hertz) do
    def silent? = left.zero? && right.zero?

    def tone?(frequency, levels, within: 0.004)
      hertz && (hertz - frequency).abs < frequency * 0.01 && [left, right].zip(levels).all? { (_1 - _2).abs <= within }
    end

    def to_s = format("%.3f %.3f %d Hz", left, right, hertz || 0)
  end

  def initialize(desktop, path)
    @file = File.open(path, "w+b")
    @pid = Process.spawn(desktop.env, "parec", "--device=#{Desktop::SOUND_SINK}.monitor", "--format=float32le",
                         "--rate=#{RATE}", "--channels=2", "--latency-msec=30", in: File::NULL, out: [path, "a"])
    hear("the sound server", times: 1) { true }
  end

  # Reads on until the block has accepted `times` moments, and returns all that were read.
  def hear(what, times: 5)
    moments = []
    wait_until(what) do
      while times.positive? && (moment = next_moment)
        moments << moment
        times -= 1 if yield moment
      end
      moments if times.zero?
    end
  rescue TimedOut => error
    raise TimedOut, "#{error.message}; heard #{moments.map(&:to_s).tally.max_by(5, &:last).to_h}"
  end

  def hear_tone(hertz, levels, **options) = hear("#{hertz} Hz at #{levels}") { _1.tone?(hertz, levels, **options) }

  # Reads on until both channels have risen above `level`. Gives the frames at which each first did, counted from
  # here, and the longest run of frames between the two rises in which the first channel to rise fell silent.
  def rises(level)
    rises = [nil, nil]
    frame = lull = longest_lull = 0
    wait_until("both channels to rise above #{level}") do
      while rises.include?(nil) && (frames = next_frames)
        frames.each do |pair|
          pair.each_with_index { |sample, channel| rises[channel] ||= frame if sample.abs > level }
          if rises.compact.one?
            lull = pair[rises.index { _1 }].abs < level / 100 ? lull + 1 : 0
            longest_lull = [lull, longest_lull].max
          end
          frame += 1
        end
      end
      rises + [longest_lull] unless rises.include?(nil)
    end
  end

  def stop
    Process.kill("TERM", @pid)
    Process.wait(@pid)
    @file.close
  end

  private

  # The next moment's samples, as [left, right] pairs.
  def next_frames
    @file.read(FRAMES * FRAME_BYTES).unpack("e*").each_slice(2).to_a if @file.size - @file.pos >= FRAMES * FRAME_BYTES
  end

  def next_moment
    return unless (frames = next_frames)

    channels = frames.transpose
    peaks = channels.map { |samples| samples.minmax.map(&:abs).max }
    Moment.new(*peaks, frequency(channels[peaks.index(peaks.max)]))
  end

  def frequency(samples)
    rises = samples.each_cons(2).with_index.filter_map { |(a, b), index| index + a / (a - b) if a < 0 && b >= 0 }
    RATE * (rises.size - 1) / (rises.last - rises.first) if rises.size > 1
  end
end
