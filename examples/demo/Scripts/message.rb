# What the fox says, typed out beside its portrait, a Live2D model.
class Message < Window
  TEXT_X, TEXT_Y = 200, 6
  LINE_HEIGHT = 26

  def initialize
    super(24, Graphics.height - 126, Graphics.width - 48, 112)
    self.windowskin = Bitmap.new("Graphics/System/window")
    contents.font.size = 23
    self.back_opacity, self.openness = 225, 0
    @portrait = L2D.new("Models/Portrait/", "fox.model3.json")
    @portrait.x, @portrait.z = 108 - Graphics.width / 2, z + 1
    @untyped = []
  end

  def show(text, expression)
    contents.clear
    contents.font.bold, contents.font.color = true, Color.new(255, 206, 120)
    contents.draw_text(TEXT_X, TEXT_Y, 200, LINE_HEIGHT, "Ember")
    contents.font.bold, contents.font.color = false, Color.new(255, 250, 240)
    @untyped = text.chars.to_a
    @pen_x, @pen_y = TEXT_X, TEXT_Y + LINE_HEIGHT
    @portrait.set_expression(expression)
    @portrait.set_motion("Talk", 0, true)
    @showing = true
  end

  def showing?
    @showing
  end

  def update(listener)
    super()
    self.openness += showing? ? 32 : -32
    @portrait.visible, @portrait.opacity = !close?, openness
    @portrait.y = Graphics.height / 2 - 12 + (255 - openness) / 8
    @portrait.lookat(listener.x, listener.y)
    return unless showing? && open?

    if !pause
      type(Controls.confirm? ? @untyped.size : 2)
      self.pause = @untyped.empty?
    elsif Controls.confirm?
      Audio.se_play("Audio/SE/confirm", 60)
      self.pause = @showing = false
    end
  end

  private

  def type(count)
    @untyped.shift(count).each do |letter|
      if letter == "\n"
        @pen_x, @pen_y = TEXT_X, @pen_y + LINE_HEIGHT
      else
        contents.draw_text(@pen_x, @pen_y, 40, LINE_HEIGHT, letter)
        @pen_x += contents.text_size(letter).width
      end
    end
  end
end
