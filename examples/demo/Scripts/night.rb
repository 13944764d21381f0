# Turns a viewport's day into night: fog, fireflies, and a shader with four pools of light.
class Night
  FUNCTIONS = <<HLSL
float lightX0, lightX1, lightX2, lightX3;
float lightY0, lightY1, lightY2, lightY3;
float lightR0, lightR1, lightR2, lightR3;

float4 Night(float2 uv : TEXCOORD0) : COLOR0 {
    float2 pixel = uv * float2(#{Graphics.width}, #{Graphics.height});
    float4 radius = float4(lightR0, lightR1, lightR2, lightR3) + 0.01;
    float4 dx = (float4(lightX0, lightX1, lightX2, lightX3) - pixel.x) / radius;
    float4 dy = (float4(lightY0, lightY1, lightY2, lightY3) - pixel.y) / radius * 1.25;
    float4 pools = saturate(1 - sqrt(dx * dx + dy * dy));
    float warmth = saturate(dot(pools, pools) * 1.7);

    float3 day = tex2D(spriteSampler, uv).rgb;
    float3 moonlit = day * (float3(0.30, 0.38, 0.68) + day * float3(0.32, 0.30, 0.16)) + float3(0.02, 0, 0.07);
    float3 lamplit = day * (float3(1.34, 0.80, 0.50) + day * float3(-0.24, 0.14, 0.22)) + float3(0.06, 0.02, 0);
    float vignette = 1 - 1.1 * dot(uv - 0.5, uv - 0.5);
    return float4(lerp(moonlit * vignette, lamplit, warmth), 1);
}
HLSL
  PASS = "pass Night { AlphaBlendEnable = false; PixelShader = compile ps_2_0 Night(); }"

  def initialize(viewport)
    Graphics.add_shader(FUNCTIONS, PASS)
    @viewport = viewport
    @viewport.effect_name = "Night"

    @fog = Plane.new(viewport)
    @fog.bitmap = Bitmap.new("Graphics/Effects/fog")
    @fog.zoom_x = @fog.zoom_y = 6.0
    @fog.z, @fog.opacity = 1000, 105

    @glow = Bitmap.new("Graphics/Effects/glow")
    @glows = []
    @fireflies = Island.cells("*").map { |cell| [glow(0, 0, 0.16), Island.foot(cell), rand * 100] }
  end

  # A spot of light that the night does not dim.
  def glow(x, y, zoom)
    sprite = Sprite.new
    sprite.bitmap = @glow
    sprite.ox = sprite.oy = @glow.width / 2
    sprite.zoom_x = sprite.zoom_y = zoom
    sprite.x, sprite.y, sprite.z, sprite.blend_type = x, y, 10, 1
    @glows << sprite
    sprite
  end

  def pool(index, x, y, radius)
    @viewport.set_effect_param("lightX#{index}", x)
    @viewport.set_effect_param("lightY#{index}", y - 10)
    @viewport.set_effect_param("lightR#{index}", radius)
  end

  def update
    @fog.ox = Graphics.frame_count / 3
    @fireflies.each do |sprite, (x, y), offset|
      time = Graphics.frame_count / 60.0 + offset
      sprite.x, sprite.y = x + 36 * Math.sin(time * 0.5), y - 20 + 18 * Math.sin(time * 0.8)
      sprite.opacity = 190 + 150 * Math.sin(time * 2.1)
    end
  end
end
