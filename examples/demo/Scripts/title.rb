# The picture that the game opens with.
module Title
  module_function

  # Returns with the title frozen on the screen, for a transition.
  def show
    picture = Sprite.new
    picture.bitmap = Bitmap.new("Graphics/Titles/title")
    name = label("Lantern Isle", 72, 84, Color.new(255, 226, 160))
    prompt = label("Press Enter, click, or press A on a pad", 166, 22, Color.new(255, 250, 240))
    begin
      prompt.opacity = 190 + 65 * Math.cos(Graphics.frame_count * 0.07)
      Graphics.update
      Controls.update
    end until Controls.confirm?
    Audio.se_play("Audio/SE/confirm", 60)
    Graphics.freeze
    [picture, name, prompt].each do |sprite|
      sprite.bitmap.dispose
      sprite.dispose
    end
  end

  def label(text, y, size, color)
    sprite = Sprite.new
    sprite.x, sprite.y = 40, y
    sprite.bitmap = bitmap = Bitmap.new(560, size + 8)
    bitmap.font.size, bitmap.font.bold, bitmap.font.color = size, size > 40, color
    bitmap.draw_text(bitmap.rect, text, 1)
    sprite
  end
end
