require "tmpdir"
require_relative "project"

# What Windows and the DirectX 9 runtime bring. The player may need nothing else.
SYSTEM_DLLS = %w[advapi32 gdi32 gdiplus imm32 kernel32 msvcrt ole32 shlwapi user32 winmm d3d9 d3dx9_43 xinput1_3].freeze

# But for this, in a build with the Cubism SDK, which puts it beside the player.
KIT_DLL = "Live2DCubismCore".freeze

# The notices of the libraries that are linked in, taken from the very copies that were built with.
def licences
  debian = ->(package) { File.read("/usr/share/doc/#{package}/copyright") }
  last_comment = ->(header) { File.read(header)[/This software is available (?:as a choice|under).*(?=\*\/)/m] }
  {
    "GCC runtime" => debian["gcc-mingw-w64-base"],
    "JSON for Modern C++" => debian["nlohmann-json3-dev"],
    "KISS FFT" => debian["libkissfft-dev"],
    "MinGW-w64" => debian["mingw-w64-common"],
    "miniaudio" => last_comment["#{Project::CACHE}/miniaudio/miniaudio.h"],
    "stb_vorbis" => last_comment["/usr/include/stb/stb_vorbis.h"],
  }
end

def libraries_to_ship(program)
  imports = Project.run!("i686-w64-mingw32-objdump", "--private-headers", program).scan(/DLL Name: (.*)\.dll/i)
  foreign = imports.flatten.map(&:downcase) - SYSTEM_DLLS
  uses_kit = foreign.delete(KIT_DLL.downcase)
  abort "#{program} imports what a player may not have: #{foreign.join(", ")}" if imports.empty? || foreign.any?
  uses_kit ? [Project.binary("#{KIT_DLL}.dll")] : []
end

def write_text(path, text) = File.binwrite(path, text.gsub(/\r?\n/, "\r\n"))

Project.build("windows", "Lumenvex")
name = "Lumenvex-#{File.read(Project.path("build/windows/CMakeCache.txt"))[/^CMAKE_PROJECT_VERSION:\w+=(.*)/, 1]}"
zip = Project.path("build/#{name}.zip")

Dir.mktmpdir do |scratch|
  folder = "#{scratch}/#{name}"
  FileUtils.mkdir_p("#{folder}/licences")
  Project.run!("i686-w64-mingw32-strip", "-o", "#{folder}/Lumenvex.exe", Project.binary("Lumenvex.exe"))
  FileUtils.cp(libraries_to_ship("#{folder}/Lumenvex.exe"), folder)
  Dir[Project.path("release/*")].each { |file| write_text("#{folder}/#{File.basename(file)}", File.read(file)) }
  licences.each { |library, text| write_text("#{folder}/licences/#{library}.txt", text) }
  FileUtils.rm_f(zip)
  Project.run!("zip", "--recurse-paths", "-9", zip, name, chdir: scratch)
end
puts zip
