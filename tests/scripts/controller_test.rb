Controller = Input::Controller
READERS = %i[left_trigger_value right_trigger_value thumb_left_x thumb_left_y thumb_right_x thumb_right_y
             thumb_left_dir4 thumb_left_dir8 thumb_right_dir4 thumb_right_dir8 pressed_buttons].freeze
AT_REST = [*[0] * 10, []].freeze

def readings(state) = READERS.map { state.send(_1) }

def buttons(bits) = "#{bits} 0 0 0 0 0 0"

def replay(index, *states) = ENV["XINPUT_PAD#{index}"] = states.join(",")

# Leaves the pad at the first of its states.
def plug_in(index, *states)
  replay(index, *states)
  before = readings(Controller.states[index])
  61.times { Input.update; break if readings(Controller.states[index]) != before }
  Controller.states[index]
end

# The numbers of the updates after which the block is true.
def updates_where(count) = (1..count).select { Input.update; yield }

teardown do
  4.times { replay(_1, "unplugged") }
  Input.update
end

test "a state shows its pad's latest poll, each stick with its own dead zone" do
  pad = plug_in(1, "4112 10 255 32767 5000 -32768 -32768", "0 0 0 0 8000 0 8000", "unplugged")
  assert_equal [10, 255, 32_767, 5018, -32_768, -32_768, 6, 6, 4, 1, [4, 12]], readings(pad)
  GC.start
  Input.update
  assert_equal [0, 0, 0, 198, 0, 0, 8, 8, 0, 0, []], readings(pad)
  Input.update
  assert_equal [AT_REST] * 4, Controller.states.map { readings(_1) }
end

test "buttons go by name or by bit, trigger once and repeat like keys" do
  names = [*%i[DPAD_UP DPAD_DOWN DPAD_LEFT DPAD_RIGHT START BACK LEFT_THUMB RIGHT_THUMB LEFT_SHOULDER RIGHT_SHOULDER],
           10, 11, "A", "B", "X", "Y"]
  pad = plug_in(0, *Array.new(16) { buttons(1 << _1) }, buttons(0x1000))
  names.each do |name|
    assert_equal [name], [*names, :a, ""].select { pad.press?(_1) && pad.trigger?(_1) && pad.repeat?(_1) }
    Input.update
  end
  assert_equal [23, 29], updates_where(30) { pad.repeat?(:A) || pad.trigger?(:A) || !pad.press?(:A) }
end

test "a pad that failed is asked again at the 61st update, and starts afresh" do
  pad = plug_in(2, buttons(1), "unplugged", "unplugged", buttons(1))
  assert_equal [123], updates_where(124) { pad.trigger?(0) }
end

test "the first state is that of the lowest pad that is connected" do
  assert_equal nil, Controller.first_state
  plug_in(3, buttons(8))
  assert_equal [3], Controller.first_state.pressed_buttons
  plug_in(2, buttons(4))
  assert_equal [2], Controller.first_state.pressed_buttons
end

test "states cannot be made or copied, and one that is merely allocated is at rest" do
  assert_raises(RGSSError, "cannot create built-in classes") { Controller::State.new }
  %i[dup clone].each { |copy| assert_raises(RGSSError, "cannot copy built-in classes") { Controller.states[0].send(copy) } }
  blank = Controller::State.allocate
  assert_equal [AT_REST, false], [readings(blank), blank.press?(:A)]
  [16, -1].each { |bit| assert_raises(RGSSError, "index out of range") { blank.trigger?(bit) } }
  assert_raises(TypeError, "not an integer or a symbol") { blank.repeat?(1.0) }
end
__END__
stage.install_binary("xinput1_3.dll")
