# Runs the examples of the script reference. One that needs files of a game's own is fenced as "ruby-sketch".
load "./support/pictures.rb"

pages = Dir["docs/**/*.md"].to_h { |page| [page, File.read(page)] }

pages.each do |page, text|
  examples = text.scan(/^```ruby\n(.*?)^```/m).flatten
  test "the examples of #{page} run" do
    examples.each { |example| Object.new.instance_eval(example, page) }
  end if examples.any?
end

test "every method that the player defines is in the reference" do
  words = pages.values.join.scan(/\w+\??/).uniq
  owners = %w[Audio Audio_Slot Bitmap Color ColorArray Font Geometry Graphics Input Input::Controller
              Input::Controller::State L2D LVX Mouse Plane Spine Sprite Tilemap Tone Viewport Window]
  missing = owners.flat_map do |name|
    owner = Object.const_get(name)
    methods = (owner.singleton_methods(false) + owner.instance_methods(false)).map { _1[/\w+\??/] }.compact
    (methods - words).uniq.map { "#{name}.#{_1}" }
  end
  assert_equal [], missing
end

__END__
FileUtils.cp_r(Project.path("docs"), stage.folder)
stage.ini("OverwriteAudio" => 1)
