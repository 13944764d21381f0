BUTTONS = %i[A B C L R SHIFT].freeze

def frame_of_input
  Input.update
  BUTTONS.each do |button|
    Input.press?(button)
    Input.trigger?(button)
    Input.repeat?(button)
  end
  Input.dir4
  Input.dir8
end

# Each sample spans several retries of the pads that are not there.
seconds, = medians(-> { time(610) { frame_of_input } })
row "Input.update and 20 queries, of a frame at 60 a second", seconds * 60 * 100, at_most: 1, unit: "%", note: ms(seconds)
