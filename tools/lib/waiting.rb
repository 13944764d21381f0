module Waiting
  class TimedOut < StandardError; end

  # Generous, because it only ever costs time when something is broken.
  TIME_LIMIT = 60

  module_function

  def now = Process.clock_gettime(Process::CLOCK_MONOTONIC)

  # Polls the block until it gives a true value, and returns that.
  def wait_until(what, limit: TIME_LIMIT, every: 0.02)
    deadline = now + limit
    loop do
      result = yield
      return result if result
      raise TimedOut, "waited #{limit} s for #{what}" if now > deadline

      sleep every
    end
  end
end
