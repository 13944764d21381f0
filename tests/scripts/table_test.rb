test "cells are 16 bits, each in its own place" do
  table = Table.new(2, 3, 4)
  places = [*0...2].product([*0...3], [*0...4])
  places.each_with_index { |place, index| table[*place] = index - 5 }
  assert_equal [*-5...19], places.map { table[*_1] }
  assert_equal 70_000, table.send(:[]=, 1, 2, 3, 70_000)
  assert_equal 4464, table[1, 2, 3]
end

test "outside the table there is nil" do
  table = Table.new(2, 3)
  [[-1, 0], [2, 0], [0, 3], [0, -1], [2**30, 0]].each do |place|
    assert_equal [nil, nil], [table[*place], table.send(:[]=, *place, "not even converted")]
  end
end

test "the argument count is the table's dimensions, modified or not" do
  table = Table.new(2, 2, 2)
  2.times do
    assert_arity_error(2, 3) { table[0, 0] }
    assert_arity_error(4, 3) { table[0, 0, 0, 0] = 1 }
    table[0, 0, 0] = 1
  end
  assert_raises(TypeError) { table[0, "0", 0] }
end

test "a table that shrinks while the value is converted is not written past its end" do
  table = Table.new(100_000)
  assert_equal nil, table.send(:[]=, 99_999, sly_integer(1) { table.resize(1) })
end
