# Runs the tests of one file inside the player, and reports them in lines that tools/test reads.

load "./support/assertions.rb"

class ScriptTest
  include Assertions

  @tests = {}
  @teardowns = []

  class << self
    attr_reader :tests, :teardowns

    def run(filter)
      tests.each { |name, body| new(name).run(body) if name.include?(filter) }
      puts "@done"
    end
  end

  attr_reader :name

  def initialize(name) = @name = name

  def run(body)
    puts "@start #{name}"
    begin
      instance_exec(&body)
    ensure
      ScriptTest.teardowns.each { |block| instance_exec(&block) }
    end
    puts "@pass #{name.dump}"
  rescue StandardError, Failure => error
    message = error.message.dup.force_encoding("UTF-8").scrub
    report = ["#{error.class}: #{message}", *error.backtrace.grep_v(%r{support/|main\.rb})].join("\n")
    puts "@fail #{name.dump}\t#{report.dump}"
  end

  def with_gc_stress
    GC.stress = true
    yield
  ensure
    GC.stress = false
  end

  # An argument that runs the block while it is being converted to an integer.
  def sly_integer(value, &block)
    Object.new.tap { |object| object.define_singleton_method(:to_int) { block.call; value } }
  end
end

def test(name, &body) = ScriptTest.tests[name] = body

# Runs after each test of the file, passed or not.
def teardown(&block) = ScriptTest.teardowns << block
