# The checks of script tests and system tests alike.
module Assertions
  # Not a StandardError, so that no `rescue` in a test swallows it.
  class Failure < Exception; end

  def flunk(message, note = nil) = raise(Failure, [note, message].compact.join(": "))

  def assert(condition, note = nil) = condition || flunk("expected a true value, got #{condition.inspect}", note)

  def refute(condition, note = nil) = condition && flunk("expected a false value, got #{condition.inspect}", note)

  def assert_equal(expected, actual, note = nil)
    expected == actual or flunk("expected #{expected.inspect}, got #{actual.inspect}", note)
  end

  def assert_same(expected, actual, note = nil)
    expected.equal?(actual) or flunk("expected the very object #{expected.inspect}, got #{actual.inspect}", note)
  end

  def assert_match(pattern, text, note = nil)
    pattern === text or flunk("expected #{text.inspect} to match #{pattern.inspect}", note)
  end

  # For numbers, and for arrays of them.
  def assert_near(expected, actual, within, note = nil)
    wanted, got = [expected].flatten, [actual].flatten
    return if wanted.size == got.size && wanted.zip(got).all? { |a, b| (a - b).abs <= within }

    flunk("expected #{expected.inspect} within #{within}, got #{actual.inspect}", note)
  end

  # `message` is the whole text, or a pattern.
  def assert_raises(kind, message = //)
    result = yield
  rescue StandardError => error
    assert_equal kind, error.class, error.message
    assert_match message, error.message.dup.force_encoding("UTF-8")
    error
  else
    flunk("expected #{kind}, got the result #{result.inspect}")
  end

  def assert_arity_error(given, expected, &block)
    assert_raises(ArgumentError, "wrong number of arguments (#{given} for #{expected})", &block)
  end
end
