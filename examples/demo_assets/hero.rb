require_relative "canvas"

# Four steps across; facing down, left, right and up from top to bottom.
Canvas.save("Graphics/Characters/hero.png", 4 * 48, 4 * 56) do
  cloak = linear("#ff7a5c", "#dc4444", "#a82c44", across: true)
  lamp = lambda do |x, swing|
    at(x, -17, turn: swing * 14) do
      rect(-3, 3, 6, 8, radial("#ffffff", "#ffd868"), rx: 1.5)
      path("M-3.5,3.5 L0,0 L3.5,3.5Z", "#54405a")
      circle(0, 0, 2, "#ffdcb8")
    end
  end
  face = lambda do |x, width, eyes|
    ellipse(x, -29, width, 8.3, "#ffe0c0")
    group(stroke: "none") do
      at(x, -29, scale: "#{width / 10.0} 1") do
        path("M-10,0 A10,8.3 0 0 1 10,0 L6,-4 L3,-2 L-1,-5 L-5,-2 L-7,-4Z", "#6a4038")
      end
      eyes.each do |eye|
        ellipse(eye, -27.5, 1.4, 2.1, "#38243c")
        ellipse(eye + (eye - x) * 0.5, -24.5, 1.8, 1.1, "#ff9a90")
      end
    end
  end

  %i[down left right up].each_with_index do |facing, row|
    sideways = %i[left right].include?(facing)
    [0, 1, 0, -1].each_with_index do |stride, column|
      at(column * 48 + 24, row * 56 + 50, scale: facing == :left ? "-1 1" : 1) do
        shadow(0, 0, 15, 6)
        group(stroke: "#4a2038") do
          [-1, 1].each do |leg|
            x, y = sideways ? [leg * (1.5 + stride * 4), 0] : [leg * 4, leg * stride * 1.5]
            rect(x - 2.5, y - 8, 5, 8, "#5c4048", rx: 2)
          end
          at(0, -stride.abs) do
            lamp.(-13, stride) if facing == :up
            path("M-6,-23 Q-11,-14 #{-12 - stride},-6 Q0,-2 #{12 - stride},-6 Q11,-14 6,-23Z", cloak)
            path("M0,-20 L-4,-4.5 H4Z", "#fbeed2") if facing == :down
            path(sideways ? "M-17,-42 Q-6,-45 2,-43 C17,-40 17,-19 1,-19 C-12,-19 -14,-28 -12,-35Z" :
                            "M1,-47 C8,-42 14,-38 14,-29 C14,-16 -14,-16 -14,-29 C-14,-38 -7,-42 1,-47Z", cloak)
            face.(0, 10, [-4, 4]) if facing == :down
            face.(5.5, 7.5, [7]) if sideways
            line("M1,-45 Q-2,-34 0,-26", "#a82c44") if facing == :up
            lamp.(13, stride) unless facing == :up
          end
        end
      end
    end
  end
end
