require_relative "canvas"

# What stands on the island, each with its foot at the origin and the light from the upper left.
module Props
  GREEN = %w[#1d4d45 #276446 #36804a #4f9c50 #74b85a #a3d46e].freeze
  BLOSSOM = %w[#7c4478 #a85a8c #d47aa2 #f09db8 #ffc2d0 #ffe4e6].freeze

  def stone = linear("#d5d3d6", "#a3a2b2", "#6c6d88", across: true)

  # Each clump is [x, y, radius]; a leaf is the lighter the more it faces the light.
  def foliage(clumps, shades)
    clumps.each do |x, y, radius|
      circle(x, y + 1, radius, shades[0])
      leaves = Array.new(radius * radius / 2) { Complex.polar(Math.sqrt(rand), rand * 2 * Math::PI).rect }
      leaves.map { |u, v| [(2.5 - u * 1.1 - v * 2.2 + rand(-0.5..0.5)).round.clamp(0, 5), u, v] }.sort.each do |shade, u, v|
        at(x + u * radius, y + v * radius, turn: rand(-50..50)) { ellipse(0, 0, 3.4, 2.2, shades[shade]) }
      end
    end
  end

  def tree(shades = GREEN)
    shadow(5, 0, 40, 14)
    path("M-11,3 Q-4,-4 -5,-24 L-16,-42 L0,-32 L14,-44 L5,-24 Q4,-4 11,3 Q0,6 -11,3Z",
         linear("#8a6046", "#452e30", across: true))
    foliage([[0, -72, 20], [-21, -58, 18], [21, -57, 18], [-24, -41, 14], [24, -40, 14], [0, -48, 19]], shades)
  end

  def cherry
    24.times { ellipse(rand(-34..34), rand(-8..12), 1.6, 1, BLOSSOM[rand(3..5)]) }
    tree(BLOSSOM)
  end

  def bush
    shadow(3, 0, 22, 9)
    foliage([[0, -13, 10], [-8, -6, 8], [8, -6, 8]], GREEN)
    6.times { circle(rand(-12..12), rand(-18..-4), 1.4, "#ffe9f0") }
  end

  def pine
    shadow(4, 0, 30, 11)
    rect(-4, -16, 8, 19, linear("#7a5440", "#3e2a2c", across: true), rx: 2)
    5.times do |tier|
      at(0, -12 - tier * 15, scale: 1 - tier * 0.15) do
        boughs = "M0,-36 Q-10,-14 -29,-2 Q-22,1 -17,-2 Q-14,5 -6,1 Q0,7 6,1 Q14,5 17,-2 Q22,1 29,-2 Q10,-14 0,-36Z"
        at(0, 3, scale: 0.92) { path(boughs, "#12333a", opacity: 0.6) }
        path(boughs, linear("#6fb870", "#357f5c", "#1a4a4c", across: true))
        line("M-5,-16 L-14,-5 M-1,-13 L-5,-3", "#a0d884", 1, opacity: 0.45)
      end
    end
  end

  def rock
    shadow(3, 1, 21, 9)
    path("M-15,2 L-13,-11 L-4,-19 L8,-16 L15,-5 L14,3 L0,6Z", "#6a6c88")
    path("M-15,2 L-13,-11 L-4,-19 L8,-16 L4,-6 L0,6Z", "#9897aa")
    path("M-13,-11 L-4,-19 L8,-16 L4,-6 L-5,-6Z", "#c8c6ce")
    path("M8,7 L10,0 L16,-1 L20,5 L15,8Z", stone)
  end

  def lantern(lit = false)
    shadow(3, 1, 19, 8)
    rect(-11, -4, 22, 8, stone, rx: 2)
    path("M-6,-3 Q-3,-10 -4,-17 H4 Q3,-10 6,-3Z M-7,-16 L-11,-21 H11 L7,-16Z M-8,-21 v-14 h16 v14Z", stone)
    rect(-5.5, -33, 11, 11, lit ? radial("#ffffff", "#fff0a8", "#ffb040") : "#2c2a44", rx: 2)
    path("M-17,-37 Q-7,-38 -2,-47 H2 Q7,-38 17,-37 Q15,-33 10,-33 H-10 Q-15,-33 -17,-37Z",
         linear("#8e9cb8", "#434a6c", across: true))
    circle(0, -48, 3, stone)
  end

  def lantern_lit = lantern(true)

  def pole
    shadow(2, 1, 11, 5)
    ellipse(0, 0, 6, 3.5, stone)
    rect(-1.5, -78, 3, 78, linear("#e6cfa4", "#7a5840", across: true))
    circle(0, -79, 3, "#ffd75e")
  end

  def window(x, y, width, height)
    rect(x, y, width, height, linear("#fff6c0", "#ffb84a"), rx: 2, stroke: "#54362e", stroke_width: 2)
    line("M#{x + width / 2},#{y} v#{height} M#{x},#{y + height / 2} h#{width}", "#54362e")
  end

  def cottage
    shadow(6, 0, 68, 16)
    rect(-46, -48, 92, 54, linear("#a08878", "#f2e2c4", "#ead6b4"))
    line("M-45,-48 V4 M45,-48 V4 M-14,-48 V4 M14,-48 V4", "#6a4636", 3)
    12.times { rect(-48 + _1 * 8, -1, 8, 8, stone, rx: 2) }
    path("M-10,6 V-18 A10,10 0 0 1 10,-18 V6Z", linear("#3f8c94", "#285a6c"), stroke: "#54362e", stroke_width: 2)
    circle(5, -9, 1.3, "#ffd75e")
    [-38, 22].each do |x|
      window(x, -29, 16, 16)
      rect(x - 2, -12, 20, 5, "#6a4636", rx: 1)
      6.times { circle(x - 1 + _1 * 3.6, -13 + rand, 2, %w[#ff8fa8 #5aa856][_1 % 2]) }
    end
    roof = "M-42,-92 H42 L56,-38 Q0,-34 -56,-38Z"
    path(roof, "#5c2a34", stroke: "#5c2a34", stroke_width: 3)
    inside(roof) do
      6.downto(0).to_a.product([*-6..5]).each do |row, column|
        rect(column * 10 + row % 2 * 5, -98 + row * 8, 9.6, 13, linear("#7c3238", %w[#d86a4e #cc5c48 #e27a56][rand(3)]),
             rx: 3.5)
      end
    end
    line("M-43,-92 H43", "#eb946a", 4)
    rect(20, -105, 13, 25, stone, rx: 1)
    rect(18, -108, 17, 5, "#5c5c78", rx: 1.5)
  end

  def lighthouse
    shadow(7, 0, 44, 15)
    path("M-29,-10 V0 A29,9 0 0 0 29,0 V-10Z", stone)
    ellipse(0, -10, 29, 8, "#c4c2cc")
    tower = "M-24,-10 L-15,-112 H15 L24,-10 A24,7 0 0 1 -24,-10Z"
    inside(tower) do
      path(tower, "#fbf3e4")
      [-48, -92].each { line("M-30,#{_1} Q0,#{_1 + 12} 30,#{_1}", "#d9504a", 21) }
      path(tower, linear("#ffffff30", "#ffffff00", "#20184830", "#20184890", across: true))
    end
    path("M-7,-3 V-17 A7,7 0 0 1 7,-17 V-3Z", "#2f6478", stroke: "#3a2e40", stroke_width: 1.5)
    window(-3, -69, 6, 10)
    path("M-15,-106 L-23,-115 H23 L15,-106 Q0,-102 -15,-106Z", "#363a5c")
    ellipse(0, -115, 23, 4.5, "#666e94")
    rect(-11, -137, 22, 22, linear("#b4d4e4", "#4f6c98", across: true))
    line("M-11,-137 v22 M-4,-137 v23 M4,-137 v23 M11,-137 v22", "#2c2e4c", 1.4)
    line("M-22,-115 v-8 Q0,-116 22,-123 v8 M-15,-121 v8 M15,-121 v8", "#2c2e4c", 1.4)
    path("M-17,-136 Q-8,-142 0,-154 Q8,-142 17,-136 Q0,-131 -17,-136Z", linear("#f0785a", "#8c2e40", across: true))
    circle(0, -155, 2.5, "#ffd75e")
  end

  def boat
    ellipse(0, 3, 38, 6, "#0e2448", opacity: 0.45)
    line("M0,-8 V-72", "#54362e", 2.5)
    path("M-3,-68 Q-12,-40 -32,-17 L-3,-15Z M3,-62 Q26,-42 30,-18 L3,-16Z", linear("#fff8e8", "#e8c8b0"))
    path("M0,-73 l-13,3 l13,4Z", "#e0524a")
    path("M-35,-12 Q0,-7 39,-15 Q32,3 20,4 H-24 Q-33,0 -35,-12Z", linear("#b87a4c", "#5c3830"))
    line("M-35,-12 Q0,-7 39,-15", "#f0dcae", 2)
    glow(36, -20, 12, "#ffd070")
    circle(36, -20, 2.2, "#fff6d0")
  end
end

Canvas.include(Props)
