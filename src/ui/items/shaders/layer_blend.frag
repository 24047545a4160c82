#version 440
// The overlay (source) combined with the layer (destination) by a Porter-Duff or separable blend
// mode, all colours premultiplied; then cut by the clip's coverage. The mode numbers are those of
// the BlendMode enumeration; the others are drawn on the CPU.

layout(location = 0) in vec2 coord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float flipY;
    int mode;
} ubuf;

layout(binding = 1) uniform sampler2D layerTexture;
layout(binding = 2) uniform sampler2D overlayTexture;
layout(binding = 3) uniform sampler2D clipTexture;

void main()
{
    vec4 d = texture(layerTexture, vec2(coord.x, ubuf.flipY > 0.5 ? 1.0 - coord.y : coord.y));
    vec4 s = texture(overlayTexture, coord);
    float unionAlpha = s.a + d.a - s.a * d.a;
    vec3 outside = s.rgb * (1.0 - d.a) + d.rgb * (1.0 - s.a);
    vec4 r;
    int m = ubuf.mode;
    if (m == 0) r = vec4(0.0);                                  // clear
    else if (m == 1) r = s;                                     // src
    else if (m == 2) r = d;                                     // dst
    else if (m == 3) r = s + d * (1.0 - s.a);                   // srcOver
    else if (m == 4) r = d + s * (1.0 - d.a);                   // dstOver
    else if (m == 5) r = s * d.a;                               // srcIn
    else if (m == 6) r = d * s.a;                               // dstIn
    else if (m == 7) r = s * (1.0 - d.a);                       // srcOut
    else if (m == 8) r = d * (1.0 - s.a);                       // dstOut
    else if (m == 9) r = s * d.a + d * (1.0 - s.a);             // srcATop
    else if (m == 10) r = d * s.a + s * (1.0 - d.a);            // dstATop
    else if (m == 11) r = s * (1.0 - d.a) + d * (1.0 - s.a);    // xor
    else if (m == 12) r = min(s + d, vec4(1.0));                // plus
    else if (m == 13) r = s * d;                                // modulate
    else if (m == 14) r = s + d - s * d;                        // screen
    else if (m == 16) r = vec4(min(s.rgb * d.a, d.rgb * s.a) + outside, unionAlpha);      // darken
    else if (m == 17) r = vec4(max(s.rgb * d.a, d.rgb * s.a) + outside, unionAlpha);      // lighten
    else if (m == 22) r = vec4(s.rgb + d.rgb - 2.0 * min(s.rgb * d.a, d.rgb * s.a), unionAlpha); // difference
    else if (m == 23) r = vec4(s.rgb + d.rgb - 2.0 * s.rgb * d.rgb, unionAlpha);          // exclusion
    else r = vec4(s.rgb * d.rgb + outside, unionAlpha);                                   // multiply
    fragColor = r * texture(clipTexture, coord).a * ubuf.qt_Opacity;
}
