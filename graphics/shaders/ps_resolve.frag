// Reduces the finished frame to the view size: an area-weighted box filter in linear light.
#version 450

layout(set = 2, binding = 0) uniform sampler2D frame;
layout(set = 3, binding = 0) uniform Resolve {
    vec2 ratio;
    vec2 pad;
};

layout(location = 0) out vec4 out_colour;

vec3 to_linear(vec3 k)
{
    return mix(pow((k + 0.055) / 1.055, vec3(2.4)), k / 12.92, lessThanEqual(k, vec3(0.04045)));
}

vec3 to_srgb(vec3 k)
{
    return mix(1.055 * pow(k, vec3(1.0 / 2.4)) - 0.055, 12.92 * k, lessThanEqual(k, vec3(0.0031308)));
}

void main()
{
    ivec2 size = textureSize(frame, 0);
    vec2 lo = (gl_FragCoord.xy - 0.5) * ratio;
    vec2 hi = lo + ratio;
    ivec2 first = max(ivec2(floor(lo)), ivec2(0));
    ivec2 last = min(ivec2(ceil(hi)) - 1, size - 1);
    vec3 sum = vec3(0.0);
    for (int y = first.y; y <= last.y; ++y) {
        float wy = min(hi.y, float(y + 1)) - max(lo.y, float(y));
        for (int x = first.x; x <= last.x; ++x) {
            float wx = min(hi.x, float(x + 1)) - max(lo.x, float(x));
            sum += to_linear(texelFetch(frame, ivec2(x, y), 0).rgb) * (wx * wy);
        }
    }
    out_colour = vec4(clamp(to_srgb(max(sum / (ratio.x * ratio.y), vec3(0.0))), 0.0, 1.0), 1.0);
}
