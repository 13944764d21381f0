require_relative "canvas"

# The fox, cut into the parts that both of its models move. It sits on the origin, and y points down.
module Fox
  FUR = %w[#ffa850 #f07c34].freeze
  CREAM = %w[#fffaf0 #ffe6cc].freeze
  INK = "#54283a"

  Part = Struct.new(:name, :x, :y, :width, :height, :drawing, :left)

  PARTS = []

  # The parts lie side by side on one sheet.
  def self.part(name, *box, &drawing) = PARTS << Part.new(name, *box, drawing, sheet_width)
  def self.sheet_width = PARTS.sum { _1.width + 10 }
  def self.sheet_height = PARTS.map(&:height).max

  def self.save_sheet(name, scale, outline:)
    Canvas.save(name, (sheet_width * scale).round, (sheet_height * scale).round) do
      at(0, 0, scale:, stroke_width: outline) do
        PARTS.each { |part| at(part.left - part.x, -part.y) { instance_exec(&part.drawing) } }
      end
    end
  end

  part(:tail, 20, -250, 170, 260) do
    brush = "M30,-12 C110,5 185,-40 178,-125 C175,-170 150,-200 158,-238 C105,-215 82,-170 88,-125 C92,-90 70,-70 30,-70Z"
    inside(brush) do
      path(brush, linear(*FUR, "#c85430"))
      path("M190,-150 V-250 H70 V-140 L104,-166 Q106,-150 116,-136 L134,-162 Q138,-146 150,-132 L162,-154 L180,-134Z",
           linear(*CREAM))
      path("M60,0 C150,-20 176,-90 150,-190 L200,-190 V0Z", "#a03c38", opacity: 0.18)
    end
    path(brush, "none", stroke: INK)
  end

  part(:body, -90, -160, 180, 170) do
    mirrored do
      path("M0,-150 H42 C52,-120 56,-100 56,-84 C84,-70 86,-20 62,-6 H0", linear("#d86030", *FUR, "#d86030"), stroke: INK)
      ellipse(58, -10, 22, 11, "#6c3c44", stroke: INK)
      path("M38,-84 Q40,-50 33,-18 C40,2 2,4 5,-14 L4,-70", linear(*FUR, "#6c3c44", "#6c3c44"), stroke: INK)
      path("M0,-140 H34 Q42,-110 30,-84 L24,-92 Q20,-70 10,-62 L8,-70 L0,-48Z", linear("#e8c4b0", *CREAM))
    end
    path("M-50,-146 Q0,-126 50,-146 Q60,-130 50,-120 Q0,-94 -50,-120 Q-60,-130 -50,-146Z", linear("#1f6c84", "#3fb4b4"),
         stroke: INK)
    circle(0, -102, 12, linear("#fff0a0", "#e8a030"), stroke: INK)
    line("M0,-100 v8", INK, 3)
  end

  { left_ear: [-110, 1], right_ear: [0, -1] }.each do |name, (x, side)|
    part(name, x, -350, 110, 140) do
      at(0, 0, scale: "#{side} 1") do
        path("M-84,-220 C-100,-265 -98,-305 -88,-338 C-55,-322 -28,-295 -14,-256Z",
             linear("#5c3040", FUR[1], FUR[0], FUR[0]), stroke: INK)
        path("M-74,-238 C-84,-265 -84,-290 -79,-310 C-58,-298 -44,-280 -36,-258Z", linear("#d8707c", "#ffc0b0"))
        path("M-74,-236 L-76,-266 L-66,-258 L-64,-280 L-54,-264 L-48,-274 L-36,-250Z", CREAM[0])
      end
    end
  end

  part(:head, -120, -300, 240, 180) do
    half = "M0,-276 C50,-276 84,-250 92,-210 Q100,-196 112,-188 L97,-182 L106,-166 C72,-140 35,-130 0,-130"
    mirrored do
      path(half, linear(*FUR, FUR[1]))
      inside(half) { path("M0,-186 C14,-186 16,-176 34,-180 C60,-186 80,-204 120,-200 V-120 H0Z", linear(*CREAM)) }
      ellipse(66, -174, 15, 8, radial("#ff8888b0", "#ff888870", "#ff888800"))
      ellipse(34, -238, 9, 5.5, CREAM[0])
      path(half, "none", stroke: INK)
    end
    path("M-18,-272 Q-10,-288 4,-293 Q0,-284 4,-280 Q12,-286 22,-285 Q16,-280 18,-272", FUR[0], stroke: INK)
    path("M0,-266 Q2,-254 9,-251 Q2,-248 0,-236 Q-2,-248 -9,-251 Q-2,-254 0,-266Z", "#fff3c8")
  end

  part(:eyes, -70, -230, 140, 50) do
    [-42, 42].each do |x|
      ellipse(x, -204, 14, 18, linear("#30182c", "#4c2438", "#d88028"), stroke: INK)
      ellipse(x, -205, 7, 10, "#28142a")
      circle(x - 5, -212, 5.5, "#ffffff")
      circle(x + 6, -196, 2.5, "#fff3d8")
    end
    mirrored { line("M28,-212 Q42,-230 58,-212 l5,-3", INK, 4) }
  end

  part(:smiling_eyes, -70, -230, 140, 50) { mirrored { line("M27,-198 Q42,-220 58,-198", INK, 6) } }

  part(:mouth, -20, -170, 40, 40) do
    path("M-13,-160 L0,-165 L13,-160 C12,-134 -12,-134 -13,-160Z", linear("#682438", "#a83c50", "#ff9098"), stroke: INK,
         stroke_width: 2.5)
  end

  part(:nose, -30, -190, 60, 40) do
    mirrored { path("M0,-174 V-167 Q10,-154 21,-166", CREAM[1], stroke: INK, stroke_width: 3) }
    path("M-9,-181 Q0,-185 9,-181 Q7,-172 0,-171 Q-7,-172 -9,-181Z", INK, stroke: INK, stroke_width: 2)
    ellipse(-2, -180, 3.5, 1.4, "#c8a0a8")
  end
end
