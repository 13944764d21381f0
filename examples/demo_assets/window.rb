require_relative "canvas"

Canvas.save("Graphics/System/window.png", 128, 128) do
  gold = "#ecc884"
  rect(0, 0, 64, 64, linear("#2a2c5c", "#12142e"))
  at(96, 32) do
    rect(-29.5, -29.5, 59, 59, "none", rx: 6, stroke: "#12142e", stroke_width: 5)
    rect(-29.5, -29.5, 59, 59, "none", rx: 6, stroke: gold, stroke_width: 1.6)
    rect(-25.5, -25.5, 51, 51, "none", rx: 3, stroke: gold, opacity: 0.3)
    4.times do |side|
      at(0, 0, turn: side * 90) do
        path("M-22,-26 l1.2,2.8 l2.8,1.2 l-2.8,1.2 l-1.2,2.8 l-1.2,-2.8 l-2.8,-1.2 l2.8,-1.2Z", gold)
        path("M0,-15 l5,6 h-10Z", gold)
      end
    end
  end
  rect(64.5, 64.5, 31, 31, gold, rx: 3, fill_opacity: 0.25, stroke: gold)
  [0, 1, 2, 1].each_with_index { |drop, i| path("M#{99 + i % 2 * 16},#{65 + i / 2 * 16 + drop} h10 l-5,6Z", "#fff0c0") }
end
