def keys_of(name) = Input.get_keys_from_flag(name)

def rebinding
  saved = %w[B C LEFT X].to_h { [_1, keys_of(_1)] }
  yield
ensure
  saved.each { |name, codes| Input.set_keys_from_flag(name, codes) }
end

test "the buttons start with their usual keys, and have constants" do
  { LEFT: [37], UP: [38], RIGHT: [39], DOWN: [40], A: [16], B: [27, 88], C: [13, 32, 67, 90], X: [65], Y: [83], Z: [68],
    L: [33, 81], R: [34, 87], SHIFT: [16], CTRL: [17], ALT: [18], **(1..10).to_h { [:"F#{_1}", [111 + _1]] } }
    .each { |name, codes| assert_equal [name, codes], [Input.const_get(name), keys_of(name)] }
  assert_equal [[123], []], [keys_of("f12"), keys_of(:nothing)]
end

test "rebinding takes keys from other buttons, and accepts any integer" do
  rebinding do
    codes = [90, 2**30, -1, 90, 65.9]
    assert_same codes, with_gc_stress { Input.set_keys_from_flag(:b, codes) }
    assert_equal [[-1, 65, 90, 2**30], [13, 32, 67], []], %i[B C X].map { keys_of(_1) }
  end
end

test "a rebinding that fails changes nothing" do
  assert_raises(TypeError, "wrong argument type") { Input.set_keys_from_flag(nil, 5) }
  assert_raises(TypeError) { Input.set_keys_from_flag(13, [65]) }
  assert_raises(TypeError) { Input.set_keys_from_flag(:C, [65, "66"]) }
  assert_equal [[13, 32, 67, 90], [65]], [keys_of(:C), keys_of(:X)]
end

test "the codes may change while they are converted" do
  rebinding do
    codes = [sly_integer(1) { codes.clear }, *2..100]
    Input.set_keys_from_flag(:LEFT, codes)
    assert_equal [1], keys_of(:LEFT)
    codes = [sly_integer(2) { codes << codes[0] }]
    Input.set_keys_from_flag(:LEFT, codes)
    assert_equal [2], keys_of(:LEFT)
  end
end

test "queries refuse other types, and are false for what does not exist" do
  %i[press trigger repeat].each do |kind|
    [1.0, nil, 2**30].each do |bad|
      assert_raises(TypeError, "not an integer, a symbol or a string") { Input.send("#{kind}?", bad) }
    end
    assert_raises(TypeError, "not an integer") { Input.send("#{kind}_key?", :C) }
    assert_equal [false] * 4, [99, "", "made up".to_sym].map { Input.send("#{kind}?", _1) } << Input.send("#{kind}_key?", -1)
  end
  %i[up? down? click? dbl_clk? press?].each do |query|
    assert_raises(TypeError, "not an integer or a symbol") { Mouse.send(query, "L") }
    assert_equal false, Mouse.send(query, :X, "ignored")
  end
end

test "keys have the names of the main block, not of the numeric keypad" do
  names = [37, 46, 90, -1].map { Input.get_key_name(_1) }
  assert_equal [["Left", "Delete", "Z", ""], ["ASCII-8BIT"]], [names, names.map { _1.encoding.name }.uniq]
end

test "the cursor's settings" do
  assert_equal [true, nil, false], [Mouse.visible, Mouse.send(:visible=, 1), Mouse.visible]
  assert_equal [true, true], [Mouse.set_cursor("no such file.cur"), Mouse.sys_cursor]
  assert_equal nil, Mouse.clip(1, 2)
  assert_raises(TypeError) { Mouse.clip(0, 0, 10, nil) }
end
