require "tempfile"
require "tmpdir"
require_relative "project"
require_relative "waiting"

# Somewhere for Windows programs to run: a throwaway Wine prefix and, when headless, a display and a silent
# sound server of its own. Desktops share nothing, so several can run side by side.
class Desktop
  include Waiting

  WIDTH = 1280
  HEIGHT = 960
  SOUND_SINK = "silence"
  WINE64 = "/usr/lib/wine/wine64"

  # Windows' own DLLs that a double beside the program may replace.
  DOUBLED_DLLS = %w[xinput1_3 winealsa.drv].freeze

  attr_reader :env, :folder

  # Yields a desktop, and leaves neither process nor file behind.
  def self.open(headless: true)
    Dir.mktmpdir("lumenvex") do |folder|
      desktop = new(folder)
      begin
        desktop.start(headless)
        yield desktop
      ensure
        desktop.stop
      end
    end
  end

  def initialize(folder)
    @folder = folder
    @servers = []
    @env = {
      "WINEPREFIX" => "#{folder}/wine",
      "WINEDEBUG" => ENV.fetch("WINEDEBUG", "-all"),
      # Without winedbg a crash ends the process instead of waiting on a dialog.
      "WINEDLLOVERRIDES" => "mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d;d3dcompiler_47=n;" \
                            "#{DOUBLED_DLLS.join(",")}=n,b",
    }
  end

  def start(headless)
    make_prefix
    return unless headless

    start_sound_server
    start_display
    wait_until("the sound server") { File.exist?("#{folder}/pulse/socket") }
  end

  # Saves Wine's start-up for every program but the first.
  def keep_wine_running
    quiet = { in: File::NULL, %i[out err] => File::NULL }
    system(env, "wineserver", "--persistent", **quiet)
    system(env, WINE64, "wineboot", **quiet)
  end

  def stop
    system(env, "wineserver", "--kill", err: File::NULL)
    system(env, "wineserver", "--wait")
    @servers.each { |pid| Process.kill("TERM", pid) }.each { |pid| Process.wait(pid) }
  end

  # Runs a command on this desktop and returns what it printed.
  def run(*command)
    # Not a pipe: a Wine service that the command happens to start would keep that open.
    Tempfile.create("output", folder) do |output|
      succeeded = system(env, "timeout", TIME_LIMIT.to_s, *command.map(&:to_s), %i[out err] => output)
      succeeded ? File.read(output.path) : raise("#{command.join(" ")} failed: #{File.read(output.path)}")
    end
  end

  def screenshot(path) = run("import", "-window", "root", "-depth", 8, path)

  private

  # Only the registry changes while a program runs, so only that is copied.
  def make_prefix
    template = "#{Project::CACHE}/wine"
    prefix = env["WINEPREFIX"]
    FileUtils.mkdir_p("#{prefix}/dosdevices")
    FileUtils.cp(Dir["#{template}/*.reg"], prefix)
    File.write("#{prefix}/.update-timestamp", "disable\n")
    File.symlink("#{template}/drive_c", "#{prefix}/drive_c")
    File.symlink("../drive_c", "#{prefix}/dosdevices/c:")
    File.symlink("/", "#{prefix}/dosdevices/z:")
  end

  def start_display
    IO.pipe do |reader, writer|
      serve({}, "Xvfb", "-displayfd", "3", "-screen", "0", "#{WIDTH}x#{HEIGHT}x24", "-nolisten", "tcp", "-noreset",
            3 => writer)
      writer.close
      env["DISPLAY"] = ":#{Integer(reader.gets || raise("Xvfb did not start"))}"
    end
  end

  def start_sound_server
    home = "#{folder}/pulse"
    FileUtils.mkdir_p(home)
    serve({ "HOME" => home, "XDG_RUNTIME_DIR" => home, "XDG_CONFIG_HOME" => home },
          "pulseaudio", "-n", "--exit-idle-time=-1", "--disable-shm",
          "-L", "module-null-sink sink_name=#{SOUND_SINK} rate=44100 channels=2 format=float32le norewinds=1",
          "-L", "module-native-protocol-unix socket=#{home}/socket auth-anonymous=1")
    env["PULSE_SERVER"] = "unix:#{home}/socket"
  end

  # In a process group of their own, so that Ctrl+C ends the program that uses them, and they are stopped after it.
  def serve(variables, *command, **options)
    @servers << Process.spawn(variables, *command, in: File::NULL, %i[out err] => File::NULL, pgroup: true, **options)
  end
end
