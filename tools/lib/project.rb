require "fileutils"
require "open3"

# Where things are, and how they are built.
module Project
  ROOT = File.expand_path("../..", __dir__)
  CACHE = ENV.fetch("LUMENVEX_CACHE")

  def self.path(*parts) = File.join(ROOT, *parts)

  def self.binary(name, preset: "windows") = path("build", preset, "bin", name)

  # Builds the targets of a CMake preset (all of them when none is named); ends the program when that fails.
  def self.build(preset, *targets)
    folder = path("build", preset)
    unless File.exist?("#{folder}/build.ninja")
      warn "building for the first time (#{preset}; a minute or two)"
      run!("cmake", "--preset", preset)
    end
    run!("ninja", "-C", folder, *targets)
  end

  # Returns what the command printed; ends the program when it fails.
  def self.run!(*command, chdir: ROOT)
    output, status = Open3.capture2e(*command, chdir: chdir)
    status.success? ? output : abort("#{output}failed: #{command.join(" ")}")
  end
end
