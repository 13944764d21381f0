# The keyboard, the first pad and the mouse, as one.
module Controls
  DPAD = { :DPAD_DOWN => 2, :DPAD_LEFT => 4, :DPAD_RIGHT => 6, :DPAD_UP => 8 }

  module_function

  def update
    Input.update
    exit if Input.trigger?(:B)
  end

  def pad
    Input::Controller.first_state
  end

  # 2, 4, 6 or 8 as on the numeric keypad, or 0.
  def direction
    return Input.dir4 unless pad && Input.dir4 == 0

    DPAD[DPAD.keys.find { |button| pad.press?(button) }] || pad.thumb_left_dir4
  end

  def confirm?
    Input.trigger?(:C) || Mouse.click?(:L) || (pad && pad.trigger?(:A))
  end

  def clicked_cell
    [Mouse.x / 32, Mouse.y / 32] if Mouse.click?(:L)
  end
end
