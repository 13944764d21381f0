require_relative "archive"
require_relative "desktop"

# A game's folder as a game maker would ship it, with the stand-ins in place of what is closed.
class Stage
  RUNTIME = "standin_runtime.dll"
  CUBISM_CORE = "Live2DCubismCore.dll"  # only a build with the Cubism SDK has it, and needs it
  BUILD_TARGETS = %w[Lumenvex standin_runtime shader_compiler launcher].freeze

  attr_reader :folder

  def initialize(folder)
    @folder = folder
    FileUtils.mkdir_p(path("shader_compiler"))
  end

  def path(name) = File.join(folder, name)

  def program = path("Game.exe")

  # The command that plays the game.
  def command = [Desktop::WINE64, Project.binary("launcher.exe"), "Z:#{program.tr("/", "\\")}"]

  # Adds the player and the stand-ins. The keys of a Game.ini that is there are kept, but for those that say
  # where the runtime and the scripts are.
  def install
    install_binary("Lumenvex.exe", as: "Game.exe")
    install_binary(RUNTIME)
    install_binary("d3dcompiler_47.dll")
    install_binary(CUBISM_CORE) if File.exist?(Project.binary(CUBISM_CORE))
    install_binary("compile_shader.exe", as: "shader_compiler/compile_shader.exe")
    FileUtils.ln_sf("#{Project::CACHE}/shader_compiler/d3dcompiler_47.dll", path("shader_compiler"))
    ini("Library" => RUNTIME, "Scripts" => "main.rb")
    self
  end

  def install_binary(name, as: name) = FileUtils.cp(Project.binary(name), path(as))

  def copy_from(source) = FileUtils.cp_r(File.join(source, "."), folder)

  def write(name, bytes)
    FileUtils.mkdir_p(File.dirname(path(name)))
    File.binwrite(path(name), bytes)
  end

  # Sets keys of the section "Game"; nil removes one.
  def ini(keys)
    text = File.exist?(path("Game.ini")) ? File.binread(path("Game.ini")) : "".b
    keys.each_key { |key| text = text.gsub(/^[ \t]*#{key}[ \t]*=.*\n?/i, "") }
    header = /\[Game\][^\n]*\n?/i
    text = "[Game]\r\n".b + text unless text.match?(header)
    lines = keys.compact.map { |key, value| "#{key}=#{value}\r\n" }.join
    write("Game.ini", text.sub(header) { "[Game]\r\n#{lines}".b })
  end

  # Makes the game's archive from a hash of names and bytes.
  def pack(files) = write("Game.rgss3a", Archive.pack(files))
end
