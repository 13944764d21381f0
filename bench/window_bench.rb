skin = Bitmap.new(128, 128)
skin.fill_rect(skin.rect, Color.new(40, 80, 160))
windows = Array.new(20) do |i|
  Window.new(i % 4 * 136, i / 4 * 83, 136, 83).tap do |window|
    window.windowskin = skin
    window.contents.fill_rect(0, 0, 60, 20, Color.new(255, 255, 255))
    window.cursor_rect.set(0, 0, 120, 24)
    window.pause = true
  end
end

unpace
Graphics.update
{ "bitmaps composed or uploaded" => %i[textures_made texture_locks texture_uploads],
  "heap allocations" => %i[allocations] }.each do |what, meters|
  count = growth(*meters) do
    40.times do
      windows.each(&:update)
      Graphics.update
    end
  end
  row "#{what} in 40 frames of 20 open windows", Array(count).sum, at_most: 0
end
