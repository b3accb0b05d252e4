// The display list's pixel rules: depth keys of the translucent layers, the exact coverage
// test, texture sampling with the console's address modes and palettes, shading, offset
// colour, table fog, the punch-through test and the integer blend of translucent layers.
// EXACT_EDGES builds the variant that decides coverage itself.
#version 450
#extension GL_EXT_control_flow_attributes : require

layout(set = 2, binding = 0) uniform sampler2D tex;
layout(set = 2, binding = 1) uniform sampler2D pal;
layout(set = 2, binding = 2) uniform sampler2D prev_q;
layout(set = 2, binding = 3) uniform sampler2D prev_o;
layout(set = 2, binding = 4) uniform sampler2D min_q;
layout(set = 2, binding = 5) uniform sampler2D min_o;
layout(set = 2, binding = 6) uniform sampler2D under;
layout(set = 2, binding = 7) uniform sampler2D spare;

// The two blocks are read at an index the shader learns only when it runs (zero, which is
// always 0; element 1 is never read). Nothing a branch tests is then a known uniform value:
// a driver that builds a copy of the shader for the uniform values each draw sees (Mesa's
// software Vulkan driver does, and keeps every copy) compiles this one once per pipeline.
struct DrawValues {
    uint flags;
    int width;
    int height;
    int levels;
    int palette;
    float mip_bias;
    int mode;
    int blend;
};
layout(set = 3, binding = 0) uniform Draw {
    DrawValues draw_at[2];
};
struct FrameValues {
    vec4 fog_table[32];
    vec4 fog_color;
    float fog_density;
    uint zero;
    float inv_scale;
    int sprite_mode;
};
layout(set = 3, binding = 1) uniform Frame {
    FrameValues frame_at[2];
};
#define zero (frame_at[0].zero)
#define flags (draw_at[zero].flags)
#define width (draw_at[zero].width)
#define height (draw_at[zero].height)
#define levels (draw_at[zero].levels)
#define palette (draw_at[zero].palette)
#define mip_bias (draw_at[zero].mip_bias)
#define mode (draw_at[zero].mode)
#define blend (draw_at[zero].blend)
#define fog_table (frame_at[zero].fog_table)
#define fog_color (frame_at[zero].fog_color)
#define fog_density (frame_at[zero].fog_density)
#define inv_scale (frame_at[zero].inv_scale)
#define sprite_mode (frame_at[zero].sprite_mode)

layout(location = 0) noperspective in float v_q;
layout(location = 1) noperspective in vec2 v_uvq;
layout(location = 2) noperspective in vec4 v_base;
layout(location = 3) noperspective in vec3 v_offset;
layout(location = 4) flat in float v_index;
#ifdef EXACT_EDGES
layout(location = 5) flat in vec4 v_c01;
#endif
layout(location = 6) flat in vec4 v_c2;
layout(location = 7) flat in vec4 v_window;

layout(location = 0) out vec4 out_colour;

const uint F_TEX = 1u, F_PAL = 2u, F_BILINEAR = 4u, F_TEXALPHA = 8u, F_USEALPHA = 16u;
const uint F_OFFSET = 32u, F_FOG = 64u, F_FOG3 = 128u, F_PUNCH = 256u;

#ifdef EXACT_EDGES
// Passing a value through an XOR with a run-time zero keeps the compiler from folding the
// rounding-error terms away.
float keep(float x)
{
    return uintBitsToFloat(floatBitsToUint(x) ^ zero);
}

void two_sum(float a, float b, out float s, out float e)
{
    s = keep(a + b);
    float bb = keep(s - a);
    e = keep(keep(a - keep(s - bb)) + keep(b - bb));
}

void split(float a, out float hi, out float lo)
{
    float c = keep(4097.0 * a);
    hi = keep(c - keep(c - a));
    lo = keep(a - hi);
}

void two_prod(float a, float b, out float p, out float e)
{
    p = keep(a * b);
    float ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    e = keep(keep(keep(keep(keep(ah * bh) - p) + keep(ah * bl)) + keep(al * bh)) + keep(al * bl));
}

// The sign of (a1 - a0)(b1 - b0) - (c1 - c0)(d1 - d0), exactly when single precision is
// not sure of it; 0 when the point lies on the edge.
int edge_sign(float a1, float a0, float b1, float b0, float c1, float c0, float d1, float d0)
{
    precise float a = a1 - a0, b = b1 - b0, c = c1 - c0, d = d1 - d0;
    precise float ab = a * b, cd = c * d;
    precise float v = ab - cd;
    float mag = abs(ab) + abs(cd);
    if (abs(v) > 4.8e-7 * mag) return v > 0.0 ? 1 : -1;
    float ah, al, bh, bl, ch, cl, dh, dl;
    two_sum(a1, -a0, ah, al);
    two_sum(b1, -b0, bh, bl);
    two_sum(c1, -c0, ch, cl);
    two_sum(d1, -d0, dh, dl);
    float p1, e1, p2, e2;
    two_prod(ah, bh, p1, e1);
    two_prod(ch, dh, p2, e2);
    float s, se;
    two_sum(p1, -p2, s, se);
    float cross1 = keep(keep(keep(ah * bl) + keep(al * bh)) + keep(al * bl));
    float cross2 = keep(keep(keep(ch * dl) + keep(cl * dh)) + keep(cl * dl));
    float r = keep(s + keep(keep(keep(se + keep(e1 - e2)) + cross1) - cross2));
    if (abs(r) > 2e-13 * mag) return r > 0.0 ? 1 : -1;
    return 0;
}

bool covered(vec2 p)
{
    int f = int(v_c2.z);
    if ((f & 16) != 0) return true;
    int sgn = (f & 8) != 0 ? 1 : -1;
    float x0 = v_c01.x, y0 = v_c01.y, x1 = v_c01.z, y1 = v_c01.w, x2 = v_c2.x, y2 = v_c2.y;
    // Edge k as a1 - a0, b1 - b0, c1 - c0, d1 - d0.
    vec4 ea[3] = vec4[3](vec4(x2, x1, p.y, y1), vec4(x0, x2, p.y, y2), vec4(p.y, y0, x1, x0));
    vec4 eb[3] = vec4[3](vec4(p.x, x1, y2, y1), vec4(p.x, x2, y0, y2), vec4(y1, y0, p.x, x0));
    [[dont_unroll]] for (int k = 0; k < 3; ++k) {
        int e = sgn * edge_sign(ea[k].x, ea[k].y, ea[k].z, ea[k].w, eb[k].x, eb[k].y, eb[k].z, eb[k].w);
        if (e < 0 || (e == 0 && (f & (1 << k)) == 0)) return false;
    }
    return true;
}
#endif

int address(int q, int n, bool clamped, bool flip)
{
    if (clamped) return q < 0 ? 0 : (q >= n ? n - 1 : q);
    if (flip) {
        q &= 2 * n - 1;
        return q >= n ? 2 * n - 1 - q : q;
    }
    return q & (n - 1);
}

// The two columns (or rows) of a bilinear fetch.
ivec2 address2(int q, int n, bool clamped, bool flip)
{
    if (clamped) return q < 0 ? ivec2(0) : ivec2(min(q, n - 1), min(q + 1, n - 1));
    return ivec2(address(q, n, false, flip), address(q + 1, n, false, flip));
}

bool clamp_u() { return (flags & (2u << 11)) != 0u; }
bool clamp_v() { return (flags & (1u << 11)) != 0u; }
bool flip_u() { return (flags & (8u << 11)) != 0u; }
bool flip_v() { return (flags & (4u << 11)) != 0u; }

// One texel as R, G, B, A integers.
vec4 texel(int x, int y, int lvl)
{
    vec4 t = texelFetch(tex, ivec2(x, y), lvl);
    if ((flags & F_PAL) != 0u) {
        int index = (int(t.r * 255.0 + 0.5) + palette) & 1023;
        t = texelFetch(pal, ivec2(index, 0), 0);
    }
    return floor(t * 255.0 + 0.5);
}

// how: -1 the nearest texel, 0 the rasterizer's bilinear, 1 bilinear weighted by alpha,
// 2 weighted by alpha with the nearest texel's alpha. One call site per path keeps the
// compiled shader small.
vec4 fetch(vec2 c, ivec2 size, int lvl, int how)
{
    if (how < 0) {
        int x = address(int(floor(c.x)), size.x, clamp_u(), flip_u());
        int y = address(int(floor(c.y)), size.y, clamp_v(), flip_v());
        return texel(x, y, lvl);
    }
    vec2 s = c - 0.5;
    vec2 f0 = floor(s);
    precise vec2 fr = s - f0;
    ivec2 xs = address2(int(f0.x), size.x, clamp_u(), flip_u());
    ivec2 ys = address2(int(f0.y), size.y, clamp_v(), flip_v());
    vec4 t[4];
    [[dont_unroll]] for (int i = 0; i < 4; ++i) t[i] = texel((i & 1) != 0 ? xs.y : xs.x, (i & 2) != 0 ? ys.y : ys.x, lvl);
    if (how == 0) {
        precise vec4 r = (t[3] * fr.x + t[2] * (1.0 - fr.x)) * fr.y + (t[1] * fr.x + t[0] * (1.0 - fr.x)) * (1.0 - fr.y);
        return floor(r);
    }
    vec4 w = vec4((1.0 - fr.x) * (1.0 - fr.y), fr.x * (1.0 - fr.y), (1.0 - fr.x) * fr.y, fr.x * fr.y);
    vec4 wa = w * vec4(t[0].a, t[1].a, t[2].a, t[3].a);
    float sum = wa.x + wa.y + wa.z + wa.w;
    vec4 k = sum > 0.0 ? wa / sum : w;
    vec3 rgb = t[0].rgb * k.x + t[1].rgb * k.y + t[2].rgb * k.z + t[3].rgb * k.w;
    float a = sum;
    if (how == 2) {
        bvec2 far = greaterThanEqual(fr, vec2(0.5));
        a = t[(far.x ? 1 : 0) + (far.y ? 2 : 0)].a;
    }
    return floor(vec4(rgb, a));
}

vec2 window_clamp(vec2 c, ivec2 size)
{
    vec2 lo = v_window.xy * vec2(size) + 0.5;
    vec2 hi = v_window.zw * vec2(size) - 0.5;
    vec2 mid = (lo + hi) * 0.5;
    lo = min(lo, mid);
    hi = max(hi, mid);
    return clamp(c, lo, hi);
}

float fog_factor(float q)
{
    float f = fog_density * q;
    if (!(f >= 1.0)) f = 1.0;
    f = min(f, 255.9999);
    int e;
    float m = frexp(f, e);
    float i = 16.0 * float(e - 1) + 16.0 * (m * 2.0 - 1.0);
    int k = int(i);
    if (k >= 127) return fog_table[31].w;
    float a = fog_table[k >> 2][k & 3];
    float b = fog_table[(k + 1) >> 2][(k + 1) & 3];
    return a + (b - a) * (i - float(k));
}

vec4 blend_factor(int code, vec4 other, float as, float ad)
{
    switch (code & 7) {
    case 0: return vec4(0.0);
    case 1: return vec4(255.0);
    case 2: return other;
    case 3: return 255.0 - other;
    case 4: return vec4(as);
    case 5: return vec4(255.0 - as);
    case 6: return vec4(ad);
    default: return vec4(255.0 - ad);
    }
}

void main()
{
    // Derivatives first: they need every pixel of the quad.
    float q = v_q;
    float dqx = dFdxFine(q), dqy = dFdyFine(q);
    vec2 duvx = dFdxFine(v_uvq), duvy = dFdyFine(v_uvq);
    vec2 P = gl_FragCoord.xy * inv_scale;
    ivec2 pix = ivec2(gl_FragCoord.xy);
    float o = v_index;

    if (!(q > 0.0)) discard;
    if (mode == 1 || mode == 2) {
        float pq = texelFetch(prev_q, pix, 0).r, po = texelFetch(prev_o, pix, 0).r;
        if (!(q > pq || (q == pq && o > po))) discard;
        if (mode == 2 && q != texelFetch(min_q, pix, 0).r) discard;
#ifdef EXACT_EDGES
        if (!covered(P)) discard;
#endif
        out_colour = vec4(mode == 1 ? q : o, 0.0, 0.0, 0.0);
        return;
    }
    if (mode == 3 && (q != texelFetch(min_q, pix, 0).r || o != texelFetch(min_o, pix, 0).r)) discard;
#ifdef EXACT_EDGES
    if (!covered(P)) discard;
#endif

    float w = 1.0 / q;
    float u = v_uvq.x * w, v = v_uvq.y * w;
    vec4 b = clamp(floor(v_base * w + 0.5), 0.0, 255.0);
    vec4 base = vec4(b.y, b.z, b.w, b.x);
    vec3 offset = clamp(floor(v_offset * w + 0.5), 0.0, 255.0);
    if ((flags & F_USEALPHA) == 0u) base.a = 255.0;

    vec4 colour = base;
    if ((flags & F_TEX) != 0u) {
        vec2 du = vec2((duvx.x - u * dqx) * w, (duvy.x - u * dqy) * w);  // du/dx, du/dy
        vec2 dv = vec2((duvx.y - v * dqx) * w, (duvy.y - v * dqy) * w);
        int lvl = 0;
        if (levels > 0) {
            float m = max(du.x * du.x * float(width * width) + dv.x * dv.x * float(height * height),
                          du.y * du.y * float(width * width) + dv.y * dv.y * float(height * height));
            if (m > 0.0 && !isinf(m)) lvl = clamp(int(floor(0.5 * log2(m) + mip_bias + 0.5)), 0, levels);
        }
        ivec2 size = ivec2(max(1, width >> lvl), max(1, height >> lvl));
        vec2 c = vec2(u, v) * vec2(size);
        bool bil = (flags & F_BILINEAR) != 0u;
        int kind = int(v_c2.w);
        int s = sprite_mode;
        int m = 0;
        bool enlarged = false;
        if (kind == 2) {
            m = s == 0 ? 3 : (s == 3 ? 4 : s);
        } else if (kind == 1) {
            m = s;
            if (inv_scale < 1.0) {
                float tu = max(abs(du.x), abs(du.y)) * float(width) / inv_scale;
                float tv = max(abs(dv.x), abs(dv.y)) * float(height) / inv_scale;
                enlarged = !(bil && tu < 0.8 && tv < 0.8);
            }
        }
        vec4 t;
        if (enlarged) {
            // As if drawn at 640x480 and enlarged: samples at the centres of the four
            // surrounding 640x480 pixels.
            vec2 p0 = floor(P + 0.5);
            vec2 d = P - p0;
            vec2 tw;
            if (s == 1) tw = clamp(d / inv_scale, -0.5, 0.5) + 0.5;
            else if (s == 3 || (s == 0 && bil)) tw = d + 0.5;
            else tw = vec2(greaterThanEqual(P, p0));
            vec2 gx = vec2(du.x, dv.x) / inv_scale, gy = vec2(du.y, dv.y) / inv_scale;
            vec2 uv0 = vec2(u, v);
            vec4 smp[4];
            [[dont_unroll]] for (int i = 0; i < 4; ++i) {
                vec2 at = p0 + vec2((i & 1) != 0 ? 0.5 : -0.5, (i & 2) != 0 ? 0.5 : -0.5) - P;
                vec2 cc = window_clamp((uv0 + gx * at.x + gy * at.y) * vec2(size), size);
                smp[i] = fetch(cc, size, lvl, (s == 0 && bil) ? 1 : -1);
            }
            bool one = (tw.x == 0.0 || tw.x == 1.0) && (tw.y == 0.0 || tw.y == 1.0);
            if (one) {
                t = smp[int(tw.x) + 2 * int(tw.y)];
            } else {
                vec4 wt = vec4((1.0 - tw.x) * (1.0 - tw.y), tw.x * (1.0 - tw.y), (1.0 - tw.x) * tw.y, tw.x * tw.y);
                vec4 wa = wt * vec4(smp[0].a, smp[1].a, smp[2].a, smp[3].a);
                float sum = wa.x + wa.y + wa.z + wa.w;
                vec3 rgb = sum > 0.0 ? (smp[0].rgb * wa.x + smp[1].rgb * wa.y + smp[2].rgb * wa.z + smp[3].rgb * wa.w) / sum
                                     : smp[0].rgb;
                int quad = (P.x >= p0.x ? 1 : 0) + (P.y >= p0.y ? 2 : 0);
                t = vec4(floor(rgb + 0.5), smp[quad].a);
            }
        } else {
            int how = bil ? 1 : -1;
            if (m == 0) {
                how = bil ? 0 : -1;
            } else if (m == 1) {
                vec2 f = vec2(max(abs(du.x), abs(du.y)) * float(size.x), max(abs(dv.x), abs(dv.y)) * float(size.y));
                if (f.x < 1.0 && f.y < 1.0) {
                    if (bil) f = mix(f, vec2(1.0), clamp((inv_scale / f - 1.25) * (4.0 / 3.0), 0.0, 1.0));
                    vec2 cw = window_clamp(c, size);
                    vec2 n = floor(cw + 0.5);
                    c = n + clamp((cw - n) / max(f, vec2(0.0001)), -0.5, 0.5);
                    how = 1;
                }
            } else if (m == 2) {
                how = -1;
            } else if (m == 4) {
                how = 2;
            }
            if (m != 0) c = window_clamp(c, size);
            t = fetch(c, size, lvl, how);
        }
        if ((flags & F_TEXALPHA) == 0u) t.a = 255.0;
        uint shading = (flags >> 9) & 3u;
        if (shading == 0u) {
            colour = t;
        } else if (shading == 1u) {
            colour = vec4(floor(t.rgb * base.rgb / 255.0), t.a);
        } else if (shading == 2u) {
            colour = vec4(floor((t.rgb * t.a + base.rgb * (255.0 - t.a)) / 255.0), base.a);
        } else {
            colour = vec4(floor(t.rgb * base.rgb / 255.0), floor(t.a * base.a / 255.0));
        }
    }
    if ((flags & F_OFFSET) != 0u) colour.rgb = min(colour.rgb + offset, 255.0);
    if ((flags & (F_FOG | F_FOG3)) != 0u) {
        float factor = fog_factor(q);
        vec3 fog = fog_color.yzw;
        if ((flags & F_FOG3) != 0u) {
            colour = vec4(fog, floor(factor * 255.0 + 0.5));
        } else {
            vec3 step = (fog - colour.rgb) * factor + mix(vec3(-0.5), vec3(0.5), greaterThan(fog, colour.rgb));
            colour.rgb += trunc(step);
        }
    }
    if ((flags & F_PUNCH) != 0u && colour.a < 128.0) discard;
    if (mode == 3) {
        vec4 d = floor(texelFetch(under, pix, 0) * 255.0 + 0.5);
        vec4 fs = blend_factor(blend & 15, d, colour.a, d.a);
        vec4 fd = blend_factor((blend >> 4) & 15, colour, colour.a, d.a);
        colour = clamp(floor((colour * fs + d * fd + 127.0) / 255.0), 0.0, 255.0);
    }
    out_colour = colour / 255.0;
}
