require "json"
require "tmpdir"
require_relative "project"
require_relative "../../tests/fixtures/one_of_each"
require_relative "../../tests/fixtures/spine_limbs"

# The fuzz targets of tests/fuzz, built natively by clang under the sanitizers, and the inputs that they start from.
module Fuzzing
  PRESET = "fuzz"
  TARGETS = %w[midi sound spine_atlas spine_json spine_binary live2d color_tone].freeze
  # Inputs that once found a fault, kept so that every run tries them again.
  KEPT = Project.path("tests/fuzz/inputs")
  # For stack traces with names and lines.
  SYMBOLIZER = "/usr/lib/llvm-16/bin/llvm-symbolizer"

  Run = Struct.new(:target, :status, :output, :findings, keyword_init: true) do
    # libFuzzer's last status line and its closing figures.
    def figures
      last = output.scan(/^#(\d+)\s+\w+\s+cov: (\d+) ft: (\d+) corp: (\d+)/).last || []
      runs = output[/stat::number_of_executed_units: (\d+)/, 1] || last[0]
      { runs: runs.to_i, coverage: last[1].to_i, features: last[2].to_i, corpus: last[3].to_i,
        findings: findings.size }
    end

    def clean? = status.success? && findings.empty?

    def summary = figures.map { |name, value| "#{name} #{value}" }.join(", ")
  end

  module_function

  def binary(target) = Project.binary("fuzz_#{target}", preset: PRESET)

  # Runs a target for some seconds, from its seeds and the corpus that earlier runs left in `corpus`, which it
  # adds to. Whatever it finds goes to `findings`.
  def run(target, seconds, corpus:, findings:)
    FileUtils.mkdir_p([corpus, findings])
    seeds = write_seeds(target, Project.path("build", PRESET, "seeds", target))
    command = [binary(target), "-max_total_time=#{seconds}", "-timeout=20", "-rss_limit_mb=2560", "-print_final_stats=1",
               "-artifact_prefix=#{findings}/", corpus, seeds, *Dir[File.join(KEPT, target)]]
    output, status = Open3.capture2e({ "ASAN_SYMBOLIZER_PATH" => SYMBOLIZER }, *command)
    Run.new(target: target, status: status, output: output, findings: Dir[File.join(findings, "*")])
  end

  # The test fixtures that each target starts from.
  def write_seeds(target, folder)
    FileUtils.rm_rf(folder)
    FileUtils.mkdir_p(folder)
    seeds(target).each { |name, bytes| File.binwrite(File.join(folder, name), bytes) }
    folder
  end

  def seeds(target)
    case target
    when "midi" then midi_seeds
    when "sound" then sound_seeds
    when "spine_atlas" then { "rig.atlas" => SpineRig::ATLAS }.merge(kit_faults(".atlas"))
    when "spine_json"
      { "rig.json" => JSON.generate(SpineRig.skeleton), "limbs.json" => JSON.generate(SpineLimbs.skeleton) }
        .merge(kit_faults(".json"))
    when "spine_binary"
      { "rig.skel" => SpineBinary.new(SpineRig.skeleton).bytes,
        "nonessential.skel" => SpineBinary.new(SpineRig.skeleton, nonessential: true).bytes,
        "limbs.skel" => SpineBinary.new(SpineLimbs.skeleton).bytes }.merge(kit_faults(".skel"))
    when "live2d" then live2d_seeds
    when "color_tone" then color_tone_seeds
    else raise ArgumentError, "no fuzz target #{target}"
    end
  end

  # The files of each kind that the kit cannot survive, which the checks must refuse, close to those it can.
  def kit_faults(extension)
    Dir[Project.path("tests/fixtures/spine_kit_faults/*#{extension}")].to_h { [File.basename(_1), File.binread(_1)] }
  end

  def midi_seeds
    track = ->(*bytes) { ["MTrk", bytes.size, *bytes].pack("a4NC*") }
    two_tracks = ["MThd", 6, 1, 2, 480].pack("a4Nn3") +
                 # A tempo, the loop marker, a note in running status, a system exclusive message, the end.
                 track[0, 0xFF, 0x51, 3, 7, 0xA1, 0x20, 0, 0xB0, 111, 0, 0, 0x90, 60, 100, 0x83, 0x60, 60, 0,
                       0, 0xF0, 2, 0x7E, 0xF7, 0, 0xFF, 0x2F, 0] +
                 track[0x60, 0xC1, 5, 0x81, 0x40, 0xE1, 0, 0x40, 0, 0xFF, 0x2F, 0]
    { "tune.mid" => OneOfEach::TUNE, "two_tracks.mid" => two_tracks }
  end

  # A tenth of a second in every format that the player reads, mono and stereo.
  def sound_seeds
    Dir.mktmpdir do |folder|
      { "mono" => "sine=441:sample_rate=22050:duration=0.1",
        "stereo" => "aevalsrc=sin(2*PI*441*t)|0.5*sin(2*PI*660*t):s=22050:d=0.1" }.flat_map do |name, source|
        %w[ogg wav w64 flac mp3].map do |format|
          path = "#{folder}/#{name}.#{format}"
          Project.run!("ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", source, "-f", format, path)
          [File.basename(path), File.binread(path)]
        end
      end.to_h
    end
  end

  # Each file of the test doll, after the byte that tells the target its kind.
  def live2d_seeds
    kinds = { /model3/ => 0, /moc/ => 1, /motion3/ => 2, /exp3/ => 3, /pose3/ => 4, /physics3/ => 5 }
    doll = Live2DDoll.files("").reject { |name, _| name.end_with?(".png") }
    user_data = JSON.generate(UserData: [{ Id: "Head", Value: "hello", Target: "ArtMesh" }])
    doll.merge("doll.userdata3.json" => user_data).to_h do |name, text|
      [name, (kinds.find { |pattern, _| name.match?(pattern) }&.last || 6).chr + text]
    end
  end

  def color_tone_seeds
    { "color" => [30, 20, 10, 40].pack("C*"), "color_doubles" => [255.0, 128.9, 0.0, 64.5].pack("E*"),
      "tone" => [0.1, -0.5, 1.5, 0.25].pack("e*"), "tone_doubles" => [-300.0, 0.0, 0.0, 300.0].pack("E*") }
  end
end
