require_relative "props"

# The game puts the point 16 pixels above the middle of a picture's bottom edge on the ground.
{ tree: [96, 116], cherry: [96, 116], pine: [72, 108], bush: [52, 44], rock: [52, 40],
  lantern: [48, 70], lantern_lit: [48, 70], pole: [28, 100],
  cottage: [152, 128], lighthouse: [104, 176], boat: [100, 92] }.each do |name, (width, height)|
  Canvas.save("Graphics/Props/#{name}.png", width, height, origin: [width / 2, height - 16]) { send(name) }
end

Canvas.save("Graphics/Props/banner.png", 56, 30) do
  path("M0,1 H55 L44,15 L55,29 H0Z", "#dc4a48")
  line("M0,4 H49 M0,26 H49", "#ffd75e", 1.5)
  path("M21,7 Q22,14 29,15 Q22,16 21,23 Q20,16 13,15 Q20,14 21,7Z", "#fff3c8")
end
