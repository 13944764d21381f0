load "./support/pictures.rb"

unpace_frames

# Direct3D keeps a copy of every texture, and its drivers another, and where their own allocations fail nothing
# can check: the process ends. So the player takes all the room that a 32-bit process can have, not 2 GB.
test "sixteen bitmaps of 4096 by 4096 are made and drawn, with room to spare" do
  16.times do |i|
    bitmap = keep(Bitmap.new(4096, 4096))
    bitmap.fill_rect(bitmap.rect, Color.new(i * 16, 100, 200))
    sprite_of(bitmap, zoom_x: 0.01, zoom_y: 0.01)
    Graphics.update
  end
  assert_pixel [240, 100, 200], at: [20, 20]
ensure
  dispose_kept
  GC.start
end
