require "json"
require_relative "desktop"
require_relative "player"
require_relative "recording"
require_relative "sounds"
require_relative "stage"

# Stages games on a desktop, starts them and works them from outside. System tests run inside one of these.
class Scenario
  include Waiting

  Window = Struct.new(:handle, :class_name, :title, :x, :y, :width, :height, :topmost, :texts, keyword_init: true)

  attr_reader :desktop

  def initialize(desktop)
    @desktop = desktop
    @folder = Dir.mktmpdir("scenario", desktop.folder)
    @players = []
  end

  # A game whose script is `source`, with tests/support beside it. The block may add to the stage.
  def stage(source, name: "game#{@players.size}", ini: {})
    Stage.new("#{@folder}/#{name}").tap do |stage|
      stage.install.ini(ini)
      FileUtils.cp_r(Project.path("tests/support"), stage.folder)
      stage.write("main.rb", source)
      yield stage if block_given?
    end
  end

  # A game that loads one of the project's files between two lines of code. What follows __END__ in the file runs
  # out here instead, beforehand, with the game's `stage` to put fixtures on.
  def stage_script(path, before:, after:)
    file = File.expand_path(path, Project::ROOT)
    script, fixtures = File.read(file).split(/^__END__\n/, 2)
    name = File.basename(path)
    stage(%(#{before}\nload "./#{name}"\n#{after}\n)) do |stage|
      stage.write(name, script)
      instance_eval("->(stage) do #{fixtures}\nend", file, script.count("\n") + 2).call(stage)
    end
  end

  def start(stage, *arguments, **options) = Player.new(desktop, stage, arguments, **options).tap { @players << _1 }

  def play(source, **options, &block) = start(stage(source, **options, &block))

  # A player that runs `setup` and then answers `Player#ask`, running `each_frame` over and over in between.
  def serve(setup = "", each_frame: "sleep 0.005", **options, &block)
    source = %(load "./support/remote.rb"\n#{setup}\nserve(binding) { #{each_frame} }\n)
    play(source, **options, &block).tap { |player| player.ask("nil") }
  end

  # Records the desktop's sound, from the first call to the end of the scenario.
  def recording = @recording ||= Recording.new(desktop, "#{@folder}/recording")

  def xdotool(*arguments) = desktop.run("xdotool", *arguments)

  # Puts the pointer on a point of a window's client area. Keys go to the window under the pointer.
  def point_at(window, x, y) = xdotool("mousemove", window.x + x, window.y + y)

  def holding(*keys)
    xdotool "keydown", *keys
    yield
  ensure
    xdotool "keyup", *keys
  end

  # Makes a window's program the active one; with nil, none is.
  def focus(window) = probe("focus", window&.handle || 0)

  # The handle of the cursor that is shown, or nil.
  def cursor = Integer(probe("cursor")).nonzero?

  # What the display shows at each [x, y], as [red, green, blue].
  def display_colors(*places)
    desktop.screenshot("rgb:#{@folder}/display")
    places.map { |x, y| File.binread("#{@folder}/display", 3, 3 * (y * Desktop::WIDTH + x)).bytes }
  end

  # The visible top-level windows, as a Windows program sees them. Positions are those of the client area.
  def windows
    probe("list").lines.map { |line| Window.new(**JSON.parse(line, symbolize_names: true)) }
  end

  def window_of_class(name) = wait_until("a window of class #{name}") { windows.find { _1.class_name == name } }

  def game_window = window_of_class("RGSS Player")

  def dialog = window_of_class("#32770")

  def post_message(window, message, wparam = 0, lparam = 0) = probe("post", window.handle, message, wparam, lparam)

  def close(window) = post_message(window, 0x0010) # WM_CLOSE

  # What the players printed, for the report of a failure.
  def transcript = @players.map(&:output).join

  def finish
    @players.each(&:kill)
    @recording&.stop
    FileUtils.rm_rf(@folder)
  end

  private

  def probe(*arguments) = desktop.run(Desktop::WINE64, Project.binary("probe.exe"), *arguments)
end
