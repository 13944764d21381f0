require_relative "desktop"
require_relative "stage"

headless = ARGV.delete("--headless") || ENV["DISPLAY"].to_s.empty?
source = ARGV.shift || Project.path("examples/demo")
abort "usage: tools/run [--headless] [FOLDER]" unless ARGV.empty?
abort "#{source} holds no main.rb" unless File.file?(File.join(source, "main.rb"))

Project.build("windows", *Stage::BUILD_TARGETS)

status = Desktop.open(headless: headless) do |desktop|
  stage = Stage.new("#{desktop.folder}/game")
  stage.copy_from(source)
  stage.install
  system(desktop.env, *stage.command, in: File::NULL)
  $?
end
exit status.exitstatus || 128 + status.termsig
