require_relative "desktop"
require_relative "stage"

asked = ARGV.delete("--headless")
headless = asked || ENV["DISPLAY"].to_s.empty?
source = ARGV.shift || Project.path("examples/demo")
abort "usage: tools/run [--headless] [FOLDER]" unless ARGV.empty?
abort "#{source} holds no main.rb" unless File.file?(File.join(source, "main.rb"))

Project.build("windows", *Stage::BUILD_TARGETS)
if headless
  warn "#{asked ? "Headless" : "There is no display (DISPLAY is not set)"}: the game plays on a hidden screen, and its " \
       "sound goes nowhere. It runs until its script ends; press Ctrl+C to end it sooner."
end

status = Desktop.open(headless: headless) do |desktop|
  stage = Stage.new("#{desktop.folder}/game")
  stage.copy_from(source)
  stage.install
  player = Process.spawn(desktop.env, *stage.command, in: File::NULL)
  begin
    Process.wait(player)
  rescue Interrupt
    system(desktop.env, "wineserver", "--kill") # which ends the game, and then the launcher
    Process.wait(player)
    exit 130
  end
  $?
end
exit status.exitstatus || 128 + status.termsig
