require_relative "fuzzing"

target, seconds = ARGV
targets = Fuzzing::TARGETS.select { target.nil? || _1 == target }
abort "usage: tools/fuzz [TARGET] [SECONDS], where TARGET is one of: #{Fuzzing::TARGETS.join(" ")}" if targets.empty?

Project.build(Fuzzing::PRESET)
$stdout.sync = true
work = Project.path("build", Fuzzing::PRESET)
runs = targets.map do |name|
  puts "#{name}: fuzzing for #{Integer(seconds || 60)} s"
  Fuzzing.run(name, Integer(seconds || 60), corpus: "#{work}/corpus/#{name}", findings: "#{work}/findings/#{name}").tap do |run|
    puts "  #{run.summary}"
    puts run.output.lines.grep(/ERROR|SUMMARY|^==\d+==|^\s+#\d+ /).first(40).join unless run.clean?
    run.findings.each { |finding| puts "  found: #{finding}" }
  end
end
exit runs.all?(&:clean?)
