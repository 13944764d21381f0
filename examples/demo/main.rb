table = Table.new(2, 2)
table[1, 1] = 70_000
p $LVX, table[1, 1], Rect.new(1, 2, 3, 4), Color.new(300, 2, 3).to_s, Marshal.load(Marshal.dump(Tone.new(100, 0, 0))).to_s
p LVX.console_input
