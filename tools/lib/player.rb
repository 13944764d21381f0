require_relative "waiting"

# A running player, watched from outside.
class Player
  include Waiting

  class Ended < StandardError; end

  attr_reader :stage, :pid

  def initialize(desktop, stage, arguments = [], env: {})
    @stage = stage
    @log = "#{stage.folder}.log"
    @requests = 0
    @pid = Process.spawn(desktop.env.merge(env), *stage.command, *arguments,
                         in: File::NULL, %i[out err] => [@log, "w"], chdir: desktop.folder)
    @waiter = Process.detach(@pid)
  end

  def output = File.binread(@log).force_encoding("UTF-8").scrub.delete("\r")

  # Wine reports the crash of any thread, but does not always end the process for it.
  def running?
    raise Ended, "the player crashed" if output.match?(/^wine: Unhandled/)

    @waiter.alive?
  end

  # Waits until the block gives a true value, which cannot happen any more once the player has ended.
  def await(what, **options)
    wait_until(what, **options) do
      running = running?
      yield or (raise Ended, "the player ended (#{@waiter.value}) before #{what}" unless running)
    end
  end

  # Waits for a whole line of output that matches a string or a pattern.
  def expect(line, **options)
    await("the line #{line.inspect}", **options) { output.scan(/(.*)\n/).flatten.find { |printed| line === printed } }
  end

  # Has a script that called `serve` (tests/support/remote.rb) evaluate some code, and returns the result.
  def ask(code, **options)
    reply = stage.path("reply-#{tell(code)}")
    await("an answer to #{code}", **options) { File.exist?(reply) }
    failure, result = Marshal.load(File.binread(reply))
    failure ? raise("the script raised #{failure}") : result
  end

  # Asks until the code gives `expected`.
  def await_answer(expected, code)
    answer = nil
    await("#{code} to give #{expected.inspect}") { (answer = ask(code)) == expected }
  rescue TimedOut => error
    raise TimedOut, "#{error.message}; the last answer was #{answer.inspect}"
  end

  # Like `ask`, without waiting for the code to finish.
  def tell(code)
    @requests += 1
    stage.write("request", code)
    File.rename(stage.path("request"), stage.path("request-#{@requests}"))
    @requests
  end

  # Waits for the end.
  def exit_status(**options)
    wait_until("the player to end", **options) { !running? }
    @waiter.value.exitstatus || 128 + @waiter.value.termsig
  end

  def kill
    Process.kill("KILL", pid) if @waiter.alive?
    @waiter.join
  rescue Errno::ESRCH
    # It ended by itself in the meantime.
  end
end
