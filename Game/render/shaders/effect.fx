// The effect through which everything is drawn. Games add shaders of their own at the two markers near the
// end and call the helpers below, so no name here may change.
//
// ps_2_0 allows 64 arithmetic slots, and a compiler may or may not move the work on parameters alone out of
// the shader. The bicubic and the video shader fit either way only because they are vectorised, and the
// bicubic one because the renderer hands it its taps.

struct PS_OUTPUT {
    float4 color0 : COLOR0;
    float4 color1 : COLOR1;
    float4 color2 : COLOR2;
};

texture tex : register(t0);
sampler spriteSampler : register(s0) = sampler_state {
    Texture = <tex>;
};

texture transitionTexture;
sampler transitionSampler : register(s1) = sampler_state {
    Texture = <transitionTexture>;
    AddressU = Wrap;
    AddressV = Wrap;
};
float transitionThresholdMin;
float transitionThresholdMax;

float sampWidth;        // one texel
float sampHeight;
int bushDepth;          // in pixels
float bushOpacity;
float texcoordYBottom;  // the bottom edge of the source rectangle
float4 blendColor;      // alpha is its strength
float4 tone;            // alpha is the gray strength
float2 texcoordScale;
float2 texcoordOffset;
float wave_amp;         // in texels
float wave_speedangle;  // in degrees
float wave_freq;        // the wave's length in rows
float wave_phase;       // in degrees

static const float LVX_PI = 3.14159265;

PS_OUTPUT lvx_output(float4 color) {
    PS_OUTPUT output = { color, color, color };
    return output;
}

// The texel at uv, after scrolling and the wave.
float4 samp(float2 uv) {
    uv = uv * texcoordScale - texcoordOffset;
    float degreesPerRow = wave_freq == 0 ? 0 : 360 / wave_freq;
    int angle = wave_speedangle + uv.y / sampHeight * degreesPerRow;
    uv.x += wave_amp * sin((angle + wave_phase) * LVX_PI / 180) * sampWidth;
    return tex2D(spriteSampler, uv);
}

float4 ColorMap(float4 color) {
    color.rgb = color.rgb * (1 - blendColor.a) + blendColor.rgb * blendColor.a;
    return color;
}

float4 BushMap(float4 color, float2 uv) {
    color.a *= bushDepth * sampHeight > texcoordYBottom - uv.y ? bushOpacity : 1;
    return color;
}

float4 ToneMap(float4 color) {
    float gray = dot(color.rgb, float3(0.3, 0.59, 0.11));
    color.rgb = color.rgb * (1 - tone.a) + gray * tone.a + tone.rgb;
    return color;
}

float4 cubic(float4 y0, float4 y1, float4 y2, float4 y3, float mu) {
    float4 a0 = y3 - y2 - y0 + y1;
    float4 a1 = y0 - y1 - a0;
    float4 a2 = y2 - y0;
    return ((a0 * mu + a1) * mu + a2) * mu + y1;
}

// What cubic() weighs its four values by.
float4 lvx_cubicWeights(float mu) {
    return ((float4(-1, 1, -1, 1) * mu + float4(2, -2, 1, -1)) * mu + float4(-1, 0, 1, 0)) * mu
        + float4(0, 1, 0, 0);
}

// The sixteen taps lie at texel centres around the nearest one. Their offsets come from the renderer, one
// register each, so that no compiler has to work them out in the shader: there they cost more slots than
// ps_2_0 has.
float2 lvx_bicubicTaps[16];

float4 textureBicubic(float2 uv) {
    float2 texel = float2(sampWidth, sampHeight);
    float2 p = uv / texel - 0.5;
    float2 f = frac(p);
    float2 corner = (p - f) * texel;
    float4 across = lvx_cubicWeights(f.x);
    float4 down = lvx_cubicWeights(f.y);

    float4 sum = 0;
    for (int x = 0; x < 4; ++x) {
        float4 column = 0;
        for (int y = 0; y < 4; ++y) column += down[y] * tex2D(spriteSampler, corner + lvx_bicubicTaps[4 * x + y]);
        sum += across[x] * column;
    }
    return sum;
}

// Cosine interpolation between the four nearest texels.
float4 adaptive_samp(float2 uv) {
    float2 texel = float2(sampWidth, sampHeight);
    float2 p = uv / texel - 0.5;
    float2 f = frac(p);
    float2 corner = (p - f + 0.5) * texel;
    float4 c11 = tex2D(spriteSampler, corner);
    float4 c21 = tex2D(spriteSampler, corner + float2(1, 0) * texel);
    float4 c12 = tex2D(spriteSampler, corner + float2(0, 1) * texel);
    float4 c22 = tex2D(spriteSampler, corner + texel);
    float2 mu = (1 - cos(f * LVX_PI)) / 2;
    return lerp(lerp(c11, c21, mu.x), lerp(c12, c22, mu.x), mu.y);
}

// A movie frame lies in the texture as it was decoded: bottom row first, three bytes to a pixel.
float4 videoSamp(float2 uv) {
    float3 bytes = 3 * floor(uv.x / sampWidth) + float3(0, 1, 2);
    float3 column = floor(bytes / 4);
    float3 place = bytes - 4 * column;
    float3 u = (column + 0.5) * sampWidth;

    float3 bgr;
    for (int i = 0; i < 3; ++i) {
        float4 chosen = saturate(1 - abs(place[i] - float4(2, 1, 0, 3)));
        bgr[i] = dot(tex2D(spriteSampler, float2(u[i], 1 - uv.y)), chosen);
    }
    return float4(bgr.zyx, 1);
}

// Gives premultiplied alpha.
PS_OUTPUT PS(float4 color : COLOR0, float2 uv : TEXCOORD0) {
    float4 result = ToneMap(BushMap(ColorMap(samp(uv)), uv) * color);
    result.rgb *= result.a;
    return lvx_output(result);
}

PS_OUTPUT PSColor(float4 color : COLOR0, float2 uv : TEXCOORD0) {
    return lvx_output(color.a * color * samp(uv).a);
}

// Equal thresholds make a hard edge.
PS_OUTPUT PSTransition(float2 uv : TEXCOORD0) {
    float4 result = tex2D(spriteSampler, uv);
    float above = tex2D(transitionSampler, uv).r - transitionThresholdMax;
    result.a = saturate(above / max(transitionThresholdMin - transitionThresholdMax, 0.00001));
    return lvx_output(result);
}

PS_OUTPUT PSRenderTarget(float4 color : COLOR0, float2 uv : TEXCOORD0) {
    return lvx_output(ToneMap(tex2D(spriteSampler, uv) * color));
}

float4 PSRenderTarget_Cubic(float2 uv : TEXCOORD0) : COLOR0 {
    return textureBicubic(uv);
}

float4 PSRenderTarget_Adaptive(float2 uv : TEXCOORD0) : COLOR0 {
    return adaptive_samp(uv);
}

PS_OUTPUT PSDivideAlpha(float4 color : COLOR0, float2 uv : TEXCOORD0) {
    float4 result = tex2D(spriteSampler, uv) * color;
    result.rgb = result.a > 0 ? result.rgb / result.a : 0;
    return lvx_output(ToneMap(result));
}

float4 PSVideo(float2 uv : TEXCOORD0) : COLOR0 {
    return videoSamp(uv);
}

// [CUSTOM FUNCTIONS]

#define LVX_BLEND(operation, source, destination) \
    AlphaBlendEnable = true; BlendOp = operation; SrcBlend = source; DestBlend = destination
#define LVX_BLEND_ALPHA(source, destination) \
    SeparateAlphaBlendEnable = true; SrcBlendAlpha = source; DestBlendAlpha = destination

// The order of the passes is that of `Pass` in effect.h.
technique Render {
    pass AlphaBlend {
        LVX_BLEND(ADD, ONE, INVSRCALPHA);
        LVX_BLEND_ALPHA(ONE, INVSRCALPHA);
        PixelShader = compile ps_2_0 PS();
    }
    pass Additive {
        LVX_BLEND(ADD, ONE, ONE);
        LVX_BLEND_ALPHA(ONE, INVSRCALPHA);
        PixelShader = compile ps_2_0 PS();
    }
    pass Subtractive {
        LVX_BLEND(REVSUBTRACT, ONE, ONE);
        LVX_BLEND_ALPHA(ONE, INVSRCALPHA);
        BlendOpAlpha = ADD;
        PixelShader = compile ps_2_0 PS();
    }
    pass ColorFill {
        LVX_BLEND(ADD, ONE, INVSRCALPHA);
        PixelShader = compile ps_2_0 PSColor();
    }
    pass Transition {
        LVX_BLEND(ADD, SRCALPHA, INVSRCALPHA);
        PixelShader = compile ps_2_0 PSTransition();
    }
    pass RenderTarget {
        LVX_BLEND(ADD, SRCALPHA, INVSRCALPHA);
        LVX_BLEND_ALPHA(SRCALPHA, ONE);
        PixelShader = compile ps_2_0 PSRenderTarget();
    }
    pass RenderTarget_Cubic {
        LVX_BLEND(ADD, SRCALPHA, INVSRCALPHA);
        LVX_BLEND_ALPHA(SRCALPHA, ONE);
        PixelShader = compile ps_2_0 PSRenderTarget_Cubic();
    }
    pass RenderTarget_Adaptive {
        LVX_BLEND(ADD, SRCALPHA, INVSRCALPHA);
        LVX_BLEND_ALPHA(SRCALPHA, ONE);
        PixelShader = compile ps_2_0 PSRenderTarget_Adaptive();
    }
    pass DivideAlpha {
        LVX_BLEND(ADD, SRCALPHA, INVSRCALPHA);
        LVX_BLEND_ALPHA(ONE, INVSRCALPHA);
        PixelShader = compile ps_2_0 PSDivideAlpha();
    }
    pass Video {
        LVX_BLEND(ADD, ONE, INVSRCALPHA);
        LVX_BLEND_ALPHA(ONE, INVSRCALPHA);
        PixelShader = compile ps_2_0 PSVideo();
    }
    pass DivideAlphaOld {
        AlphaBlendEnable = true;
        SrcBlend = ONE;
        DestBlend = INVSRCALPHA;
        PixelShader = compile ps_2_0 PSRenderTarget();
    }
    // [CUSTOM PASSES]
}
