test "tools/run without a display says where the game plays and how to end it, and Ctrl+C does" do
  game = FileUtils.mkdir_p("#{desktop.folder}/forever").first
  File.write("#{game}/main.rb", %(puts "playing"\n$stdout.flush\nloop { Graphics.update }\n))
  log = "#{game}.log"
  # As a terminal would start it: Ctrl+C reaches the whole group, and is not ignored as it is in the background.
  run = Process.spawn({ "DISPLAY" => nil }, "ruby", "-e", 'trap("INT", "SYSTEM_DEFAULT"); exec("ruby", *ARGV)',
                      Project.path("tools/lib/run.rb"), game, in: File::NULL, %i[out err] => log, pgroup: true)
  wait_until("the game to play") { File.read(log).include?("playing\n") }
  assert_match(/no display.*hidden screen.*sound goes nowhere.*until its script ends.*Ctrl\+C/, File.read(log))

  Process.kill("INT", -run)
  wait_until("tools/run to end") { Process.wait(run, Process::WNOHANG) }
  assert_equal 130, $?.exitstatus
  run = nil
ensure
  if run
    Process.kill("KILL", -run)
    Process.wait(run)
  end
end
