// The GPU renderer: draws the frame's display-list record on SDL's GPU API at an integer
// multiple of 640x480, with a pixel shader that repeats the software rasterizer's pixel
// rules, a texture cache mirroring the library's texture entries, translucency peeled layer
// by layer, and a resolve to the view size.
#include "graphics/rd_gpu.h"

#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "graphics/shaders/ps_main_exact.h"
#include "graphics/shaders/ps_main_plain.h"
#include "graphics/shaders/ps_resolve.h"
#include "graphics/shaders/vs_full.h"
#include "graphics/shaders/vs_main.h"
#include "platform/env.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Turns the recorded frame into GPU work once per rd_gpu_end_frame call; one static State holds
// the device, targets, caches and buffers. Triangles are culled, moved at higher scales, written
// to a mapped vertex buffer and grouped into batches by state, while changed textures are booked
// for one staging upload. The opaque and punch-through lists are drawn first, then the translucent
// list is composed layer by layer against their depth. rd_gpu_init has to succeed before frames
// are drawn, and rd_gpu_view only stores wishes that the next frame applies.
constexpr int MAX_SCALE = 12;
// The pipeline kinds of make_pipeline: 0 background, 1 opaque, 2 punch-through, 3 peel keys, 4
// translucent colour. Each owns 64 slots of State::pipes, so a new kind needs this count raised.
constexpr int KINDS = 5;
// 64 MiB: above this total, keep_spare frees the oldest unused textures.
constexpr u64 SPARE_LIMIT = 0x4000000;
// The vertex buffer never grows past this many vertices; triangles whose exact-edges form
// would not fit are drawn with their plain corners.
constexpr u32 VERTEX_LIMIT = 1u << 19;
// Indexed by the low four bits of a state's mip_adjust; only codes 1 to 3 give a bias other than
// 0.
constexpr f32 BIAS[16] = {0, -4, -2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The field order is the vertex layout: the offsets table in make_pipeline holds the start of each
// group, so a moved or added field needs that table and the vertex shader changed too. Fields up
// to ob differ from corner to corner, while index and everything after it are the same on all
// corners of a triangle. or_ has its underscore because "or" is an operator word in C++.
struct GpuVertex { // 104 bytes
    f32 x, y;
    f32 depth, q;
    f32 uq, vq;
    f32 a, r, g, b;
    f32 or_, og, ob, index;
    f32 x0, y0, x1, y1;
    f32 x2, y2, cover, kind;
    f32 wu0, wv0, wu1, wv1;
};
static_assert(sizeof(GpuVertex) == 104);

// Pushed as raw bytes to fragment uniform slot 0 before each scene draw, so the order and size
// must match the shader's block. draw_uniform lists what the flag bits stand for.
struct DrawUniform { // 32 bytes
    u32 flags;
    s32 width, height, levels, palette;
    f32 mip_bias;
    s32 mode, blend;
};
static_assert(sizeof(DrawUniform) == 32);

// Pushed once per frame to fragment uniform slot 1. The size adds up as 128 * 4 for the table, 16
// for the colour and 16 for the last four fields: 544.
struct FrameUniform { // 544 bytes
    f32 fog_table[128];
    f32 fog_color[4];
    f32 fog_density;
    u32 zero;
    f32 inv_scale;
    s32 sprite_mode;
};
static_assert(sizeof(FrameUniform) == 544);

// The GPU copy of one library texture entry, found by the entry's address. serial is the entry's
// serial when its texels were last booked, used is the last frame that asked for it, and width to
// palette describe the texture held, which may differ from what the entry now needs.
struct GTex {
    const NlTexEntry* key;
    u32 serial;
    u32 used;
    SDL_GPUTexture* texture;
    int width, height, levels, palette;
    bool filled; // the last booked upload reached the GPU
};

// A texture that no cache entry owns any more, kept for an entry of exactly the same shape.
// State::spare_bytes is the sum of bytes over the array and must change with it.
struct Spare {
    SDL_GPUTexture* texture;
    int width, height, levels, palette;
    u64 bytes;
};

// One booked upload. offset is where level 0 starts in the staging buffer, and the further levels
// follow, each from the next multiple of 512. gtex is an index into the cache, used to mark the
// entry filled once its copies are recorded.
struct Pending {
    SDL_GPUTexture* texture;
    const NlTexEntry* entry;
    int gtex;
    u32 offset;
    int width, height, levels, palette;
};

// A run of neighbouring vertices drawn with one call; first and count are in vertices, and state
// indexes the frame's state table.
struct Batch {
    u32 first, count, state;
};

// A growable array of plain records; false when it cannot grow.
template <class T> bool grow(T*& p, int& cap, int want, int first)
{
    if (want <= cap) return true;
    // Doubling from first keeps the capacity a power of two when first is one. The texture hash
    // depends on that, since it masks with twice the capacity minus one.
    int n = cap > 0 ? cap : first;
    while (n < want) n *= 2;
    // The old pointer is replaced only on success, so after a failure the array and its capacity
    // are still valid. The elements are moved as raw bytes, so T must be trivially copyable.
    void* q = realloc(p, sizeof(T) * static_cast<size_t>(n));
    if (!q) return false;
    p = static_cast<T*>(q);
    cap = n;
    return true;
}

// Fields starting with want_ are requests from rd_gpu_view; scale, sprite_mode, out_w and out_h
// say what is in use. rd_gpu_quit resets the whole struct by assigning a new one, so a field added
// here starts from its default after a restart.
struct State {
    SDL_GPUDevice* dev = nullptr;
    int scale = 1, want_scale = 1;
    int want_w = 0, want_h = 0, out_w = 0, out_h = 0;
    int want_sprites = 0, sprite_mode = 0;
    int layers_env = 0;
    bool exact_edges = true;
    u32 frame_no = 0;
    // Wider than the 32-bit serial it is compared with, so that -1 matches none of them and the
    // first upload always includes the palette.
    s64 pal_serial = -1;
    bool fog_on = false;

    SDL_GPUShader *vs = nullptr, *ps = nullptr, *full_vs = nullptr, *resolve_ps = nullptr;
    SDL_GPUSampler* point = nullptr;
    SDL_GPUGraphicsPipeline* pipes[KINDS * 64] = {};
    SDL_GPUGraphicsPipeline* resolve_pipe = nullptr;
    SDL_GPUTexture *frame_tex[2] = {}, *key_q[2] = {}, *key_o[2] = {}, *depth_tex = nullptr;
    SDL_GPUTexture *out_tex = nullptr, *pal_tex = nullptr, *dummy_rgba = nullptr,
                   *dummy_r32 = nullptr;
    bool fresh_targets = false; // targets made and not drawn yet

    SDL_GPUBuffer* vbuf = nullptr;
    SDL_GPUTransferBuffer* vtrans = nullptr;
    u32 vcap = 0;
    SDL_GPUTransferBuffer* stage = nullptr;
    u32 stage_cap = 0;
    SDL_GPUTransferBuffer* tb = nullptr;
    u32 tb_size = 0;

    GTex* gtex = nullptr;
    int ngtex = 0, maxgtex = 0;
    // Open-addressed index into gtex with 2 * maxgtex slots, -1 marking an empty one. A slot's
    // position depends on the capacity and its value on the entry's place, so a change of either
    // calls for rehash.
    s32* hash = nullptr;
    Spare* spare = nullptr;
    int nspare = 0, maxspare = 0;
    u64 spare_bytes = 0;
    Pending* pending = nullptr;
    int npending = 0, maxpending = 0;
    u32 stage_used = 0;

    Batch* batches[RD_LISTS] = {};
    int nbatches[RD_LISTS] = {}, maxbatches[RD_LISTS] = {};
    u64* corners = nullptr;
    u32 corners_size = 0;

    // What the current render pass has bound, so that repeated binds can be skipped. begin clears
    // both, because bindings do not carry over from one pass to the next.
    SDL_GPUTexture* bound[8] = {};
    SDL_GPUGraphicsPipeline* bound_pipe = nullptr;
};
State s_state;

// The texture and cache index of each state of the current frame, rewritten by
// resolve_state_textures. Null and -1 stand for a state without a GPU texture.
SDL_GPUTexture* s_state_tex[RD_MAX_STATES];
int s_state_gtex[RD_MAX_STATES];
u32 s_conv[3][65536]; // 16-bit texels to R, G, B, A bytes per format
bool s_conv_made;

// Builds one table per 16-bit format, so that an upload costs one lookup per texel: table 0 is
// 1555, table 1 is 565 with full alpha, table 2 is 4444. Red goes into the lowest byte, which on a
// little-endian machine gives the R, G, B, A byte order of the textures. A five-bit 16 becomes 16
// * 255 / 31 = 131. The tables survive rd_gpu_quit and are made once.
void make_conv()
{
    if (s_conv_made) return;
    for (u32 t = 0; t < 65536; ++t) {
        u32 a = (t & 0x8000) ? 255 : 0, r = ((t >> 10) & 31) * 255 / 31,
            g = ((t >> 5) & 31) * 255 / 31, b = (t & 31) * 255 / 31;
        s_conv[0][t] = r | g << 8 | b << 16 | a << 24;
        r = ((t >> 11) & 31) * 255 / 31;
        g = ((t >> 5) & 63) * 255 / 63;
        b = (t & 31) * 255 / 31;
        s_conv[1][t] = r | g << 8 | b << 16 | 255u << 24;
        a = ((t >> 12) & 15) * 0x11;
        r = ((t >> 8) & 15) * 0x11;
        g = ((t >> 4) & 15) * 0x11;
        b = (t & 15) * 0x11;
        s_conv[2][t] = r | g << 8 | b << 16 | a << 24;
    }
    s_conv_made = true;
}

// Takes the pointer by reference and nulls it, so releasing the same variable twice does nothing.
void release_texture(SDL_GPUTexture*& t)
{
    if (t && s_state.dev) SDL_ReleaseGPUTexture(s_state.dev, t);
    t = nullptr;
}

SDL_GPUTexture* make_texture(SDL_GPUTextureFormat format, SDL_GPUTextureUsageFlags usage, int w,
                             int h, int levels)
{
    SDL_GPUTextureCreateInfo ci{};
    ci.type = SDL_GPU_TEXTURETYPE_2D;
    ci.format = format;
    ci.usage = usage;
    ci.width = static_cast<u32>(w);
    ci.height = static_cast<u32>(h);
    ci.layer_count_or_depth = 1;
    ci.num_levels = static_cast<u32>(levels);
    ci.sample_count = SDL_GPU_SAMPLECOUNT_1;
    return SDL_CreateGPUTexture(s_state.dev, &ci);
}

// ---- shaders, pipelines, targets ----

SDL_GPUShader* make_shader(const unsigned char* code, size_t size, SDL_GPUShaderStage stage,
                           u32 samplers, u32 uniforms)
{
    // The sampler and uniform counts have to match what the compiled shader declares, since SDL
    // lays out the bindings from them.
    SDL_GPUShaderCreateInfo ci{};
    ci.code_size = size;
    ci.code = code;
    ci.entrypoint = "main";
    ci.format = SDL_GPU_SHADERFORMAT_SPIRV;
    ci.stage = stage;
    ci.num_samplers = samplers;
    ci.num_uniform_buffers = uniforms;
    return SDL_CreateGPUShader(s_state.dev, &ci);
}

// Codes 2 and 3 mean the colour of the other side: here the destination's, in dst_factor the
// source's. That is why the two functions need separate tables although the other six codes agree.
SDL_GPUBlendFactor src_factor(int code)
{
    static const SDL_GPUBlendFactor t[8] = {
        SDL_GPU_BLENDFACTOR_ZERO,      SDL_GPU_BLENDFACTOR_ONE,
        SDL_GPU_BLENDFACTOR_DST_COLOR, SDL_GPU_BLENDFACTOR_ONE_MINUS_DST_COLOR,
        SDL_GPU_BLENDFACTOR_SRC_ALPHA, SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
        SDL_GPU_BLENDFACTOR_DST_ALPHA, SDL_GPU_BLENDFACTOR_ONE_MINUS_DST_ALPHA,
    };
    return t[code & 7];
}

SDL_GPUBlendFactor dst_factor(int code)
{
    static const SDL_GPUBlendFactor t[8] = {
        SDL_GPU_BLENDFACTOR_ZERO,      SDL_GPU_BLENDFACTOR_ONE,
        SDL_GPU_BLENDFACTOR_SRC_COLOR, SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
        SDL_GPU_BLENDFACTOR_SRC_ALPHA, SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
        SDL_GPU_BLENDFACTOR_DST_ALPHA, SDL_GPU_BLENDFACTOR_ONE_MINUS_DST_ALPHA,
    };
    return t[code & 7];
}

// a and b depend on the kind: compare code and depth write for kind 1, source and destination
// blend codes for kind 2, unused for the rest. Depth holds a scaled 1/w, so larger is nearer and
// the usual test is greater-or-equal against a buffer cleared to 0. GPU culling stays off because
// build_vertices has already dropped triangles by their doubled area.
SDL_GPUGraphicsPipeline* make_pipeline(int kind, int a, int b)
{
    SDL_GPUVertexBufferDescription vb{};
    vb.slot = 0;
    vb.pitch = sizeof(GpuVertex);
    vb.input_rate = SDL_GPU_VERTEXINPUTRATE_VERTEX;
    SDL_GPUVertexAttribute attrs[8];
    static const u32 offsets[8] = {0, 8, 16, 24, 40, 56, 72, 88};
    for (u32 i = 0; i < 8; ++i) {
        attrs[i].location = i;
        attrs[i].buffer_slot = 0;
        attrs[i].format =
            i < 3 ? SDL_GPU_VERTEXELEMENTFORMAT_FLOAT2 : SDL_GPU_VERTEXELEMENTFORMAT_FLOAT4;
        attrs[i].offset = offsets[i];
    }
    SDL_GPUColorTargetDescription ct{};
    // Must agree with the target of the pass it is used in: the key textures hold one float per
    // pixel, the frames four bytes.
    ct.format = kind == 3 ? SDL_GPU_TEXTUREFORMAT_R32_FLOAT : SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    SDL_GPUGraphicsPipelineCreateInfo ci{};
    ci.vertex_shader = s_state.vs;
    ci.fragment_shader = s_state.ps;
    ci.vertex_input_state.vertex_buffer_descriptions = &vb;
    ci.vertex_input_state.num_vertex_buffers = 1;
    ci.vertex_input_state.vertex_attributes = attrs;
    ci.vertex_input_state.num_vertex_attributes = 8;
    ci.primitive_type = SDL_GPU_PRIMITIVETYPE_TRIANGLELIST;
    ci.rasterizer_state.fill_mode = SDL_GPU_FILLMODE_FILL;
    ci.rasterizer_state.cull_mode = SDL_GPU_CULLMODE_NONE;
    ci.rasterizer_state.front_face = SDL_GPU_FRONTFACE_COUNTER_CLOCKWISE;
    ci.rasterizer_state.enable_depth_clip = true;
    ci.multisample_state.sample_count = SDL_GPU_SAMPLECOUNT_1;
    ci.depth_stencil_state.enable_depth_test = true;
    switch (kind) {
    case 0:
        ci.depth_stencil_state.compare_op = SDL_GPU_COMPAREOP_ALWAYS;
        ci.depth_stencil_state.enable_depth_write = true;
        break;
    case 1:
        // SDL's enum starts with an invalid entry and then runs from never to always in the same
        // order as the state's codes, so adding 1 converts: code 6 becomes 7, greater-or-equal.
        ci.depth_stencil_state.compare_op = static_cast<SDL_GPUCompareOp>((a & 7) + 1);
        ci.depth_stencil_state.enable_depth_write = b != 0;
        break;
    case 2:
        ct.blend_state.enable_blend = true;
        ct.blend_state.color_blend_op = ct.blend_state.alpha_blend_op = SDL_GPU_BLENDOP_ADD;
        ct.blend_state.src_color_blendfactor = ct.blend_state.src_alpha_blendfactor = src_factor(a);
        ct.blend_state.dst_color_blendfactor = ct.blend_state.dst_alpha_blendfactor = dst_factor(b);
        ci.depth_stencil_state.compare_op = SDL_GPU_COMPAREOP_GREATER_OR_EQUAL;
        ci.depth_stencil_state.enable_depth_write = true;
        break;
    case 3:
        ct.blend_state.enable_blend = true;
        // Minimum blending leaves each pixel with the smallest key drawn there, whatever the order
        // of the triangles. Depth is tested but not written, so opaque pixels hide translucent
        // ones behind them while translucent triangles do not hide each other.
        ct.blend_state.color_blend_op = ct.blend_state.alpha_blend_op = SDL_GPU_BLENDOP_MIN;
        ct.blend_state.src_color_blendfactor = ct.blend_state.src_alpha_blendfactor =
            SDL_GPU_BLENDFACTOR_ONE;
        ct.blend_state.dst_color_blendfactor = ct.blend_state.dst_alpha_blendfactor =
            SDL_GPU_BLENDFACTOR_ONE;
        ci.depth_stencil_state.compare_op = SDL_GPU_COMPAREOP_GREATER_OR_EQUAL;
        break;
    default:
        // Neither blending nor depth writes. The pass binds the picture so far as a texture and
        // passes the blend codes in DrawUniform, which leaves the mixing to the shader.
        ci.depth_stencil_state.compare_op = SDL_GPU_COMPAREOP_GREATER_OR_EQUAL;
        break;
    }
    ci.target_info.color_target_descriptions = &ct;
    ci.target_info.num_color_targets = 1;
    ci.target_info.depth_stencil_format = SDL_GPU_TEXTUREFORMAT_D32_FLOAT;
    ci.target_info.has_depth_stencil_target = true;
    return SDL_CreateGPUGraphicsPipeline(s_state.dev, &ci);
}

// Makes a pipeline on first use and keeps it: kind 2 with codes 4 and 5 sits at 2 * 64 + 4 * 8 + 5
// = 165. After a failure the slot stays null, so the next use tries and logs again.
SDL_GPUGraphicsPipeline* pipeline(int kind, int a, int b)
{
    SDL_GPUGraphicsPipeline*& p = s_state.pipes[kind * 64 + (a & 7) * 8 + (b & 7)];
    if (!p) {
        p = make_pipeline(kind, a, b);
        if (!p) SDL_Log("rd_gpu: pipeline %d %d %d: %s", kind, a, b, SDL_GetError());
    }
    return p;
}

// There is no vertex input, so the corners have to come from the vertex shader itself, and no
// depth target, which is why finish passes a null depth target to its render pass.
SDL_GPUGraphicsPipeline* make_resolve_pipe()
{
    SDL_GPUColorTargetDescription ct{};
    ct.format = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    SDL_GPUGraphicsPipelineCreateInfo ci{};
    ci.vertex_shader = s_state.full_vs;
    ci.fragment_shader = s_state.resolve_ps;
    ci.primitive_type = SDL_GPU_PRIMITIVETYPE_TRIANGLELIST;
    ci.rasterizer_state.fill_mode = SDL_GPU_FILLMODE_FILL;
    ci.rasterizer_state.cull_mode = SDL_GPU_CULLMODE_NONE;
    ci.rasterizer_state.enable_depth_clip = true;
    ci.multisample_state.sample_count = SDL_GPU_SAMPLECOUNT_1;
    ci.target_info.color_target_descriptions = &ct;
    ci.target_info.num_color_targets = 1;
    return SDL_CreateGPUGraphicsPipeline(s_state.dev, &ci);
}

void release_targets()
{
    for (int i = 0; i < 2; ++i) {
        release_texture(s_state.frame_tex[i]);
        release_texture(s_state.key_q[i]);
        release_texture(s_state.key_o[i]);
    }
    release_texture(s_state.depth_tex);
}

// The old targets go first, so that both sets are not held at once. The pairs exist because a pass
// cannot sample the texture it draws to: one of each pair is read while the other is written.
// After a failure the targets that were made stay in s_state, where the next call releases them.
bool make_targets(int n)
{
    release_targets();
    const int w = 640 * n, h = 480 * n;
    const SDL_GPUTextureUsageFlags colour =
        SDL_GPU_TEXTUREUSAGE_COLOR_TARGET | SDL_GPU_TEXTUREUSAGE_SAMPLER;
    for (int i = 0; i < 2; ++i) {
        s_state.frame_tex[i] = make_texture(SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM, colour, w, h, 1);
        s_state.key_q[i] = make_texture(SDL_GPU_TEXTUREFORMAT_R32_FLOAT, colour, w, h, 1);
        s_state.key_o[i] = make_texture(SDL_GPU_TEXTUREFORMAT_R32_FLOAT, colour, w, h, 1);
    }
    s_state.depth_tex = make_texture(SDL_GPU_TEXTUREFORMAT_D32_FLOAT,
                                     SDL_GPU_TEXTUREUSAGE_DEPTH_STENCIL_TARGET, w, h, 1);
    s_state.scale = n;
    s_state.fresh_targets = true;
    bool ok = s_state.depth_tex;
    for (int i = 0; i < 2; ++i)
        ok = ok && s_state.frame_tex[i] && s_state.key_q[i] && s_state.key_o[i];
    return ok;
}

// Makes the targets at want_scale or the largest smaller scale that works.
bool targets_at_want()
{
    // Steps down one scale at a time, so a device without memory for 6 gets 5 or less. The scale
    // that worked is stored in want_scale, which keeps it equal to scale until rd_gpu_view asks
    // again.
    for (int n = std::clamp(s_state.want_scale, 1, MAX_SCALE); n >= 1; --n) {
        if (make_targets(n)) {
            s_state.want_scale = n;
            return true;
        }
    }
    s_state.want_scale = 1;
    return false;
}

// Writes zeros into the placeholder and palette textures so that nothing samples
// undefined contents.
bool clear_small_textures()
{
    SDL_GPUTransferBufferCreateInfo ti{};
    ti.usage = SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD;
    // 1024 palette texels of 4 bytes. The two 1x1 placeholders are filled from the start of the
    // same zeros.
    ti.size = 4096;
    SDL_GPUTransferBuffer* tb = SDL_CreateGPUTransferBuffer(s_state.dev, &ti);
    if (!tb) return false;
    bool ok = false;
    if (void* p = SDL_MapGPUTransferBuffer(s_state.dev, tb, false)) {
        memset(p, 0, 4096);
        SDL_UnmapGPUTransferBuffer(s_state.dev, tb);
        if (SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(s_state.dev)) {
            SDL_GPUCopyPass* cp = SDL_BeginGPUCopyPass(cmd);
            SDL_GPUTexture* targets[3] = {s_state.pal_tex, s_state.dummy_rgba, s_state.dummy_r32};
            for (int i = 0; i < 3; ++i) {
                SDL_GPUTextureTransferInfo src{tb, 0, 0, 0};
                SDL_GPUTextureRegion dst{};
                dst.texture = targets[i];
                dst.w = i == 0 ? 1024 : 1;
                dst.h = dst.d = 1;
                SDL_UploadToGPUTexture(cp, &src, &dst, false);
            }
            SDL_EndGPUCopyPass(cp);
            ok = SDL_SubmitGPUCommandBuffer(cmd);
        }
    }
    // SDL keeps a released buffer alive until submitted work that uses it has finished, so there
    // is no need to wait for the copy.
    SDL_ReleaseGPUTransferBuffer(s_state.dev, tb);
    return ok;
}

// ---- texture cache ----

u32 hash_slot(const NlTexEntry* key, u32 slots)
{
    // The low four address bits are dropped before multiplying, as neighbouring entries differ
    // little there. The mask needs slots to be a power of two, which holds because maxgtex grows
    // from 256 by doubling.
    return static_cast<u32>(((reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B1u) & (slots - 1));
}

// Rebuilds the index from the entries themselves. At least half of the slots stay empty, so this
// probe loop and the ones in find_or_add come to an end.
void rehash()
{
    const u32 slots = 2u * static_cast<u32>(s_state.maxgtex);
    for (u32 i = 0; i < slots; ++i) s_state.hash[i] = -1;
    for (int i = 0; i < s_state.ngtex; ++i) {
        u32 h = hash_slot(s_state.gtex[i].key, slots);
        while (s_state.hash[h] >= 0) h = (h + 1) & (slots - 1);
        s_state.hash[h] = i;
    }
}

// An estimate for the spare limit: mipmaps count as one third extra, so a 256x256 colour texture
// is 262144 bytes without levels and 349525 with them.
u64 texture_bytes(int w, int h, int levels, int palette)
{
    return static_cast<u64>(w) * h * (palette ? 1 : 4) * (levels > 0 ? 4 : 3) / 3;
}

// Takes over the texture, so the caller must forget its own pointer. New spares go to the end and
// the oldest are released from the front until the total fits; a texture larger than the whole
// limit is therefore released at once.
void keep_spare(SDL_GPUTexture* t, int w, int h, int levels, int palette)
{
    if (!t) return;
    if (!grow(s_state.spare, s_state.maxspare, s_state.nspare + 1, 256)) {
        release_texture(t);
        return;
    }
    u64 bytes = texture_bytes(w, h, levels, palette);
    s_state.spare[s_state.nspare++] = {t, w, h, levels, palette, bytes};
    s_state.spare_bytes += bytes;
    int drop = 0;
    while (s_state.spare_bytes > SPARE_LIMIT && drop < s_state.nspare) {
        s_state.spare_bytes -= s_state.spare[drop].bytes;
        release_texture(s_state.spare[drop].texture);
        ++drop;
    }
    if (drop > 0) {
        memmove(s_state.spare, s_state.spare + drop,
                sizeof(Spare) * static_cast<size_t>(s_state.nspare - drop));
        s_state.nspare -= drop;
    }
}

// Searches from the newest spare back and needs an exact match in every dimension. The texture
// still holds the texels of its last owner, so the caller has to book an upload before relying on
// it.
SDL_GPUTexture* take_spare(int w, int h, int levels, int palette)
{
    for (int i = s_state.nspare - 1; i >= 0; --i) {
        Spare& sp = s_state.spare[i];
        if (sp.width != w || sp.height != h || sp.levels != levels || sp.palette != palette)
            continue;
        SDL_GPUTexture* t = sp.texture;
        s_state.spare_bytes -= sp.bytes;
        memmove(s_state.spare + i, s_state.spare + i + 1,
                sizeof(Spare) * static_cast<size_t>(s_state.nspare - i - 1));
        --s_state.nspare;
        return t;
    }
    return nullptr;
}

// Gives up entries that were not asked for during the last 600 frames; the unsigned difference
// stays right when frame_no wraps. Closing the gaps changes the indices of later entries, so this
// runs before a frame collects any.
void prune()
{
    int kept = 0;
    for (int i = 0; i < s_state.ngtex; ++i) {
        GTex& g = s_state.gtex[i];
        if (s_state.frame_no - g.used >= 601) {
            keep_spare(g.texture, g.width, g.height, g.levels, g.palette);
            continue;
        }
        s_state.gtex[kept++] = g;
    }
    if (kept != s_state.ngtex) {
        s_state.ngtex = kept;
        rehash();
    }
}

// Returns the index of the key's cache entry, adding an empty one when there is none, or -1
// without memory. The index is good until the next prune. A new entry has no texture and is not
// filled, which makes resolve_entry load it.
int find_or_add(const NlTexEntry* key)
{
    if (s_state.maxgtex > 0) {
        const u32 slots = 2u * static_cast<u32>(s_state.maxgtex);
        for (u32 h = hash_slot(key, slots); s_state.hash[h] >= 0; h = (h + 1) & (slots - 1))
            if (s_state.gtex[s_state.hash[h]].key == key) return s_state.hash[h];
    }
    if (s_state.ngtex + 1 > s_state.maxgtex) {
        int cap = s_state.maxgtex;
        // Grown through a local capacity: maxgtex must not change before the hash has its matching
        // size, because the slot mask is computed from it.
        if (!grow(s_state.gtex, cap, s_state.ngtex + 1, 256)) return -1;
        void* h = realloc(s_state.hash, sizeof(s32) * 2 * static_cast<size_t>(cap));
        if (!h) return -1; // the table keeps its old capacity and index
        s_state.hash = static_cast<s32*>(h);
        s_state.maxgtex = cap;
        rehash();
    }
    const u32 slots = 2u * static_cast<u32>(s_state.maxgtex);
    int i = s_state.ngtex++;
    s_state.gtex[i] = GTex{key, 0, s_state.frame_no, nullptr, 0, 0, 0, 0, false};
    u32 h = hash_slot(key, slots);
    while (s_state.hash[h] >= 0) h = (h + 1) & (slots - 1);
    s_state.hash[h] = i;
    return i;
}

// Whether a state draws textured: its entry holds texels of a size the renderers take.
// Anything else draws untextured, as on the software path.
bool textured(const RdState& st)
{
    // texture is the entry number plus 1, so the highest valid value is NL_TEX_ENTRIES itself and
    // the index is one less.
    if (st.texture == 0 || st.texture > NL_TEX_ENTRIES) return false;
    const NlTexEntry& e = nl_tex[st.texture - 1];
    return e.texels && e.width > 0 && e.height > 0 && e.width <= 1024 && e.height <= 1024;
}

// Whether the GPU can hold an entry: one of the formats it converts. (The states that reach
// here draw textured.)
bool entry_usable(const NlTexEntry& e)
{
    return e.format == 0 || e.format == 1 || e.format == 2 || e.format == 5 || e.format == 6;
}

int entry_levels(const NlTexEntry& e)
{
    // Counts the levels below level 0: a 64x16 entry can have 6 (32, 16, 8, 4, 2, 1). The result
    // excludes level 0, which is why the texture is made with levels + 1 and the level loops
    // include their end value.
    int most = 0;
    while ((std::max(e.width, e.height) >> (most + 1)) > 0) ++most;
    return std::clamp(e.levels, 0, std::min(most, NL_TEX_MAX_LEVELS));
}

// The size in the staging buffer, where a 16-bit texel has become 4 bytes. Each side stops at 1:
// level 4 of a 64x8 colour texture is 4x1 texels, 16 bytes.
u32 level_bytes(int w, int h, int l, int palette)
{
    return static_cast<u32>(std::max(1, w >> l)) * static_cast<u32>(std::max(1, h >> l)) *
           (palette ? 1u : 4u);
}

// Rounds up to a multiple of 512: 512 stays, 513 becomes 1024.
u32 align512(u32 n)
{
    return (n + 511u) & ~511u;
}

// The GPU texture a state draws with, refreshed when its entry changed; null for none.
SDL_GPUTexture* resolve_entry(int gi)
{
    GTex& g = s_state.gtex[gi];
    g.used = s_state.frame_no;
    const NlTexEntry& e = *g.key;
    // filled is needed beside the serial: the serial is stored when an upload is booked, so after
    // a dropped upload it already matches while the texels never arrived.
    if (g.texture && g.filled && g.serial == e.serial) return g.texture;
    if (!entry_usable(e)) {
        keep_spare(g.texture, g.width, g.height, g.levels, g.palette);
        g.texture = nullptr;
        return nullptr;
    }
    const int levels = entry_levels(e), palette = e.format >= 5 ? 1 : 0;
    // A texture's size, level count and format are fixed when it is made, so a changed entry hands
    // the old one to the spares and takes another. If only the texels changed, the same texture is
    // filled again.
    if (g.texture && (g.width != e.width || g.height != e.height || g.levels != levels ||
                      g.palette != palette)) {
        keep_spare(g.texture, g.width, g.height, g.levels, g.palette);
        g.texture = nullptr;
    }
    if (!g.texture) g.texture = take_spare(e.width, e.height, levels, palette);
    if (!g.texture)
        g.texture = make_texture(palette ? SDL_GPU_TEXTUREFORMAT_R8_UNORM
                                         : SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM,
                                 SDL_GPU_TEXTUREUSAGE_SAMPLER, e.width, e.height, levels + 1);
    if (!g.texture) return nullptr;
    g.width = e.width;
    g.height = e.height;
    g.levels = levels;
    g.palette = palette;
    g.serial = e.serial;
    // Set back to true by upload_textures. If the booking below finds no memory, the entry stays
    // unfilled and is tried again when it is next asked for.
    g.filled = false;
    if (!grow(s_state.pending, s_state.maxpending, s_state.npending + 1, 64)) return g.texture;
    u32 offset = align512(s_state.stage_used);
    s_state.pending[s_state.npending++] = {g.texture, &e,       gi,     offset,
                                           e.width,   e.height, levels, palette};
    // upload_textures walks the levels with the same steps of aligning and adding. A change to the
    // layout here has to be made in both of its loops, or levels would be read from the wrong
    // place.
    for (int l = 0; l <= levels; ++l)
        offset = align512(offset) + level_bytes(e.width, e.height, l, palette);
    s_state.stage_used = offset;
    return g.texture;
}

void resolve_state_textures()
{
    const RdFrame& f = *rd_frame;
    for (int i = 0; i < f.state_count; ++i) {
        const u32 t = f.states[i].texture;
        s_state_tex[i] = nullptr;
        s_state_gtex[i] = -1;
        // Nothing is uploaded for a state that draws untextured.
        if (!textured(f.states[i])) continue;
        // Neighbouring states often differ only in other fields, so the previous result is reused,
        // including a failed one.
        if (i > 0 && f.states[i - 1].texture == t) {
            s_state_tex[i] = s_state_tex[i - 1];
            s_state_gtex[i] = s_state_gtex[i - 1];
            continue;
        }
        int gi = find_or_add(&nl_tex[t - 1]);
        if (gi < 0) continue;
        s_state_gtex[i] = gi;
        s_state_tex[i] = resolve_entry(gi);
    }
}

// The level's texels, or null when the entry does not hold all of them.
const u8* level_data(const NlTexEntry& e, int l, u32 bytes)
{
    // Level 0 comes from texels and level l from level[l - 1]. bytes is the size in the entry's
    // own format, not the converted size, and a level that starts before the base or ends beyond
    // capacity counts as absent.
    const u8* p = static_cast<const u8*>(l == 0 ? e.texels : e.level[l - 1]);
    if (!p) return nullptr;
    if (e.capacity > 0) {
        const u8* base = static_cast<const u8*>(e.texels);
        if (p < base || static_cast<u64>(p - base) + bytes > e.capacity) return nullptr;
    }
    return p;
}

// Writes the booked texels and the palette into the staging buffer and uploads them.
void upload_textures(SDL_GPUCopyPass* cp)
{
    // Runs after resolve_state_textures has booked everything, because stage_used then gives the
    // total. The palette goes behind the texels at the next multiple of 512 and only when its
    // serial has changed.
    const bool pal_due = static_cast<s64>(rd_palette_serial) != s_state.pal_serial;
    const u32 pal_offset = align512(s_state.stage_used);
    const u32 need = pal_due ? pal_offset + 4096 : s_state.stage_used;
    if (need == 0) {
        s_state.npending = 0;
        return;
    }
    if (s_state.stage_cap < need) {
        if (s_state.stage) SDL_ReleaseGPUTransferBuffer(s_state.dev, s_state.stage);
        SDL_GPUTransferBufferCreateInfo ti{};
        ti.usage = SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD;
        // Half as much again is allocated, so that a need rising a little each frame does not
        // remake the buffer every time.
        ti.size = need + need / 2;
        s_state.stage = SDL_CreateGPUTransferBuffer(s_state.dev, &ti);
        s_state.stage_cap = s_state.stage ? ti.size : 0;
    }
    // Mapping with cycling lets SDL hand out other storage when the GPU is still reading the last
    // upload, so neither a wait nor an overwrite happens. It also means that nothing written in an
    // earlier frame can be counted on.
    u8* map = s_state.stage
                  ? static_cast<u8*>(SDL_MapGPUTransferBuffer(s_state.dev, s_state.stage, true))
                  : nullptr;
    if (!map) {
        // Dropped: the entries stay unfilled and are booked again next frame.
        s_state.npending = 0;
        s_state.stage_used = 0;
        return;
    }
    for (int i = 0; i < s_state.npending; ++i) {
        const Pending& p = s_state.pending[i];
        u32 off = p.offset;
        for (int l = 0; l <= p.levels; ++l) {
            off = align512(off);
            const int lw = std::max(1, p.width >> l), lh = std::max(1, p.height >> l);
            const u32 n = static_cast<u32>(lw) * static_cast<u32>(lh);
            const u8* src = level_data(*p.entry, l, n * (p.palette ? 1 : 2));
            if (!src) {
                // An absent level is filled with zeros, because cycled staging memory would
                // otherwise put leftover bytes into the texture.
                memset(map + off, 0, n * (p.palette ? 1 : 4));
            } else if (p.palette) {
                memcpy(map + off, src, n);
            } else {
                const u32* conv = s_conv[p.entry->format];
                u32* dst = reinterpret_cast<u32*>(map + off);
                for (u32 k = 0; k < n; ++k) {
                    u16 t;
                    // Copied bytewise because the texels come from a plain byte pointer, which
                    // need not be aligned for 16-bit reads.
                    memcpy(&t, src + 2 * k, 2);
                    dst[k] = conv[t];
                }
            }
            off += n * (p.palette ? 1 : 4);
        }
    }
    if (pal_due) {
        u8* dst = map + pal_offset;
        // The palette words are ARGB with blue lowest, while the texture wants the bytes R, G, B,
        // A: 0xFF102030 is written as 10 20 30 FF.
        for (int i = 0; i < RD_PALETTE_SIZE; ++i) {
            u32 c = rd_palette[i];
            dst[4 * i + 0] = static_cast<u8>(c >> 16);
            dst[4 * i + 1] = static_cast<u8>(c >> 8);
            dst[4 * i + 2] = static_cast<u8>(c);
            dst[4 * i + 3] = static_cast<u8>(c >> 24);
        }
    }
    SDL_UnmapGPUTransferBuffer(s_state.dev, s_state.stage);
    // A second walk, as the copies are recorded only after the buffer is unmapped. off is computed
    // exactly as in the writing loop.
    for (int i = 0; i < s_state.npending; ++i) {
        const Pending& p = s_state.pending[i];
        u32 off = p.offset;
        for (int l = 0; l <= p.levels; ++l) {
            off = align512(off);
            const u32 lw = static_cast<u32>(std::max(1, p.width >> l)),
                      lh = static_cast<u32>(std::max(1, p.height >> l));
            SDL_GPUTextureTransferInfo src{s_state.stage, off, lw, lh};
            SDL_GPUTextureRegion dst{};
            dst.texture = p.texture;
            dst.mip_level = static_cast<u32>(l);
            dst.w = lw;
            dst.h = lh;
            dst.d = 1;
            SDL_UploadToGPUTexture(cp, &src, &dst, false);
            off += lw * lh * (p.palette ? 1 : 4);
        }
        s_state.gtex[p.gtex].filled = true;
    }
    if (pal_due) {
        SDL_GPUTextureTransferInfo src{s_state.stage, pal_offset, 1024, 1};
        SDL_GPUTextureRegion dst{};
        dst.texture = s_state.pal_tex;
        dst.w = 1024;
        dst.h = dst.d = 1;
        SDL_UploadToGPUTexture(cp, &src, &dst, false);
        s_state.pal_serial = rd_palette_serial;
    }
    s_state.npending = 0;
    s_state.stage_used = 0;
}

// ---- vertex build ----

struct Tri {
    RdVertex v[3];
};

// Positive when the corners run clockwise on a screen whose y points down: (0,0), (4,0), (0,4)
// gives 16. Doubles keep the sign and the 0.02 limit of cull meaningful for tiny triangles far
// from the origin.
double doubled_area(const RdVertex* v)
{
    return (static_cast<double>(v[1].x) - v[0].x) * (static_cast<double>(v[2].y) - v[0].y) -
           (static_cast<double>(v[1].y) - v[0].y) * (static_cast<double>(v[2].x) - v[0].x);
}

// A triangle of exactly zero area is dropped in every mode, since the interpolation divides by it.
// Modes 1 to 3 also drop slivers with a doubled area below 0.02, which is 0.01 square pixels; 2
// and 3 then drop one winding each.
bool cull(const RdVertex* v, const RdState& st)
{
    double a = doubled_area(v);
    if (!(a != 0)) return true;
    if (st.cull >= 1 && st.cull <= 3 && std::fabs(a) < 0.02) return true;
    if (st.cull == 2 && a < 0) return true;
    if (st.cull == 3 && a > 0) return true;
    return false;
}

// The weights of the three corners at (x, y); the first corner alone when degenerate.
void weights(const RdVertex* v, double x, double y, double* l)
{
    // Each weight is the area opposite its corner divided by the whole. They add up to 1 outside
    // the triangle too, where some turn negative, so values can be extended past the edges;
    // put_exact and the background rely on this.
    double a = doubled_area(v);
    if (!(a != 0)) {
        l[0] = 1;
        l[1] = l[2] = 0;
        return;
    }
    l[1] = ((x - v[0].x) * (static_cast<double>(v[2].y) - v[0].y) -
            (y - v[0].y) * (static_cast<double>(v[2].x) - v[0].x)) /
           a;
    l[2] = ((static_cast<double>(v[1].x) - v[0].x) * (y - v[0].y) -
            (static_cast<double>(v[1].y) - v[0].y) * (x - v[0].x)) /
           a;
    l[0] = 1 - l[1] - l[2];
}

// Rounds to the nearest sixteenth: 10.03 becomes 10 and 10.05 becomes 10.0625. NaN and coordinates
// of 65536 or more come back unchanged.
f32 snap16(f32 c)
{
    if (!(std::fabs(c) < 65536.0f)) return c;
    return std::floor(16.0f * c + 0.5f) / 16.0f;
}

u32 f32_bits(f32 f)
{
    u32 b;
    memcpy(&b, &f, 4);
    return b;
}

u32 corner_slot(f32 x, f32 y)
{
    const u64 X = f32_bits(x), Y = f32_bits(y);
    const u32 h = static_cast<u32>((Y * 0x7F4A7C15u) >> 32) + static_cast<u32>(X * 0x7F4A7C15u) +
                  static_cast<u32>(Y * 0x9E3779B9u);
    return h & (s_state.corners_size - 1);
}

// Corners are compared by their bits, which works because both adding and looking up use the
// output of snap16. The empty marker of all ones would be a pair of NaNs, so no real position
// equals it.
u64 corner_key(f32 x, f32 y)
{
    return static_cast<u64>(f32_bits(y)) << 32 | f32_bits(x);
}

// Linear probing without a full-table check: fill_corners makes at least six slots per triangle
// and a triangle adds at most three corners, so an empty slot is always reached.
void corner_add(f32 x, f32 y)
{
    const u64 k = corner_key(x, y);
    for (u32 h = corner_slot(x, y);; h = (h + 1) & (s_state.corners_size - 1)) {
        if (s_state.corners[h] == k) return;
        if (s_state.corners[h] == ~0ull) {
            s_state.corners[h] = k;
            return;
        }
    }
}

bool corner_has(f32 x, f32 y)
{
    if (!s_state.corners_size) return false;
    const u64 k = corner_key(x, y);
    for (u32 h = corner_slot(x, y);; h = (h + 1) & (s_state.corners_size - 1)) {
        if (s_state.corners[h] == k) return true;
        if (s_state.corners[h] == ~0ull) return false;
    }
}

// Equal 1/w at all corners means there is no perspective across the triangle, so u and v change
// evenly over the screen. sprite_window is built on that.
bool flat_sprite(const RdTri& t, const RdState& st)
{
    return textured(st) && t.v[0].w == t.v[1].w && t.v[1].w == t.v[2].w;
}

// The corner set: the snapped corners of every flat sprite of the frame.
void fill_corners(int tris)
{
    // Six slots per triangle keep the table at most half full: 100 triangles need 600 and get
    // 1024. A table left from a larger frame is kept at its size.
    u32 want = 64;
    while (want < 6u * static_cast<u32>(tris)) want *= 2;
    if (want > s_state.corners_size) {
        void* p = realloc(s_state.corners, sizeof(u64) * want);
        if (!p) {
            s_state.corners_size = 0; // snapped to 1/16 pixel only
            return;
        }
        s_state.corners = static_cast<u64*>(p);
        s_state.corners_size = want;
    }
    memset(s_state.corners, 0xFF, sizeof(u64) * s_state.corners_size);
    const RdFrame& f = *rd_frame;
    for (int l = 0; l < RD_LISTS; ++l)
        for (int k = 0; k < f.lists[l].count; ++k) {
            const RdTri& t = f.lists[l].tris[k];
            if (t.state >= f.state_count) continue;
            const RdState& st = f.states[t.state];
            // Uses the stored positions, and the whole frame is gathered before build_vertices
            // moves anything. A corner shared with a sprite is therefore found whatever the order
            // of the triangles.
            if (!flat_sprite(t, st) || cull(t.v, st)) continue;
            for (const RdVertex& v : t.v) corner_add(snap16(v.x), snap16(v.y));
        }
}

// Keeps rounding noise from changing a later floor: 2.99995 is taken as 3, while 2.9 stays as it
// is.
f32 near_int(f32 t)
{
    f32 r = std::round(t);
    return std::fabs(t - r) < 0.0001f ? r : t;
}

// The texture range a triangle may show, as left, top, right, bottom in 0..1 units. kind is 0 for
// anything but a flat sprite, 1 for the range of the stored corners and 2 when sprite_window has
// set it.
struct Window {
    int kind;
    f32 w[4];
};

// The sprite window of a flat sprite after its corners moved (scale 2 and above).
bool sprite_window(const RdVertex* stored, RdVertex* mv, int tw, int th, Window* out)
{
    // Solves the constant slopes of u and v per pixel from the stored corners, not from the moved
    // ones in mv. Returning false leaves the caller's window as it was.
    const double a = doubled_area(stored);
    if (!(a != 0) || tw <= 0 || th <= 0) return false;
    const double x10 = static_cast<double>(stored[1].x) - stored[0].x,
                 x20 = static_cast<double>(stored[2].x) - stored[0].x;
    const double y10 = static_cast<double>(stored[1].y) - stored[0].y,
                 y20 = static_cast<double>(stored[2].y) - stored[0].y;
    const double u10 = static_cast<double>(stored[1].u) - stored[0].u,
                 u20 = static_cast<double>(stored[2].u) - stored[0].u;
    const double v10 = static_cast<double>(stored[1].v) - stored[0].v,
                 v20 = static_cast<double>(stored[2].v) - stored[0].v;
    const double dudx = (u10 * y20 - u20 * y10) / a, dudy = (x10 * u20 - x20 * u10) / a;
    const double dvdx = (v10 * y20 - v20 * y10) / a, dvdy = (x10 * v20 - x20 * v10) / a;
    const double W = tw, H = th;
    // A turned or skewed sprite, or one with no change along an axis, has no simple column and row
    // of texels per pixel. Its window is just the range of its moved corners.
    if (dudx == 0 || dvdy == 0 || std::fabs(W * dudy) > 0.0001 || std::fabs(H * dvdx) > 0.0001) {
        out->kind = 2;
        out->w[0] = std::min({mv[0].u, mv[1].u, mv[2].u});
        out->w[1] = std::min({mv[0].v, mv[1].v, mv[2].v});
        out->w[2] = std::max({mv[0].u, mv[1].u, mv[2].u});
        out->w[3] = std::max({mv[0].v, mv[1].v, mv[2].v});
        return true;
    }
    f32 xmin = std::min({mv[0].x, mv[1].x, mv[2].x}), xmax = std::max({mv[0].x, mv[1].x, mv[2].x});
    f32 ymin = std::min({mv[0].y, mv[1].y, mv[2].y}), ymax = std::max({mv[0].y, mv[1].y, mv[2].y});
    bool whole = true;
    for (int i = 0; i < 3; ++i)
        whole = whole && mv[i].x == std::floor(mv[i].x) && mv[i].y == std::floor(mv[i].y);
    // W * du/dx is the number of texels per pixel. Below one the sprite is magnified, and without
    // whole corner positions there are no definite first and last pixels; in both cases the caller
    // keeps its own window.
    if (std::min(std::fabs(W * dudx), std::fabs(H * dvdy)) < 0.999 || !whole || !(xmin < xmax) ||
        !(ymin < ymax))
        return false;
    // Finds the texels under the centres of the first and last pixel at 640x480 and returns the
    // outer edges of that run. With 64 texels, u starting at 0 and one texel per pixel over x = 10
    // to 26, the centres hit texels 0 and 15, giving 0 to 16/64. For a mirrored axis (d < 0) the
    // first value is the larger one.
    auto shown = [](double t0, double d, double lo, double hi, double size, f32* r) {
        f32 ta = std::floor(near_int(static_cast<f32>((t0 + (lo + 0.5) * d) * size)));
        f32 tb = std::floor(near_int(static_cast<f32>((t0 + (hi - 0.5) * d) * size)));
        if (d > 0) {
            r[0] = static_cast<f32>(ta / size);
            r[1] = static_cast<f32>((tb + 1) / size);
        } else {
            r[0] = static_cast<f32>((ta + 1) / size);
            r[1] = static_cast<f32>(tb / size);
        }
    };
    f32 ur[2], vr[2];
    // t(x) = (u0 + (x - x0) du/dx) W, from the stored first vertex.
    shown(stored[0].u - stored[0].x * dudx, dudx, xmin, xmax, W, ur);
    shown(stored[0].v - stored[0].y * dvdy, dvdy, ymin, ymax, H, vr);
    // At one texel per pixel the coordinates are stretched to span exactly the window, so the
    // sprite's edges meet texel edges. Each axis is decided separately.
    if (std::fabs(W * dudx - 1) < 0.001)
        for (int i = 0; i < 3; ++i)
            mv[i].u = ur[0] + (ur[1] - ur[0]) * (mv[i].x - xmin) / (xmax - xmin);
    if (std::fabs(H * dvdy - 1) < 0.001)
        for (int i = 0; i < 3; ++i)
            mv[i].v = vr[0] + (vr[1] - vr[0]) * (mv[i].y - ymin) / (ymax - ymin);
    out->kind = 2;
    out->w[0] = ur[0];
    out->w[1] = vr[0];
    out->w[2] = ur[1];
    out->w[3] = vr[1];
    return true;
}

// The per-vertex values that are interpolated: depth, 1/w, u/w, v/w, base A R G B, offset R G B.
constexpr int NATTR = 11;

void vertex_attrs(const RdVertex& v, bool offset, f32 ds, f32* a)
{
    // Everything but depth and q is multiplied by 1/w, since those products are linear across the
    // screen; dividing by the interpolated q gives the true value back. Colours stay in 0..255,
    // and ds only scales the depth.
    const f32 q = v.w;
    a[0] = q * ds;
    a[1] = q;
    a[2] = v.u * q;
    a[3] = v.v * q;
    a[4] = static_cast<f32>(v.base >> 24) * q;
    a[5] = static_cast<f32>((v.base >> 16) & 0xFF) * q;
    a[6] = static_cast<f32>((v.base >> 8) & 0xFF) * q;
    a[7] = static_cast<f32>(v.base & 0xFF) * q;
    a[8] = offset ? static_cast<f32>((v.offset >> 16) & 0xFF) * q : 0;
    a[9] = offset ? static_cast<f32>((v.offset >> 8) & 0xFF) * q : 0;
    a[10] = offset ? static_cast<f32>(v.offset & 0xFF) * q : 0;
}

struct Out {
    GpuVertex* v;
    u32 used, cap;
};

// Writes without a bounds check, so callers compare used with cap first. flat supplies the fields
// that are the same for the whole triangle.
void put(Out& o, f32 x, f32 y, const f32* a, const GpuVertex& flat)
{
    GpuVertex g = flat;
    g.x = x;
    g.y = y;
    g.depth = a[0];
    g.q = a[1];
    g.uq = a[2];
    g.vq = a[3];
    g.a = a[4];
    g.r = a[5];
    g.g = a[6];
    g.b = a[7];
    g.or_ = a[8];
    g.og = a[9];
    g.ob = a[10];
    o.v[o.used++] = g;
}

struct Pt {
    double x, y;
};

// Clips one axis in two passes, first against lo and then against hi, where the sign is turned so
// that inside is always da >= 0. The first pass writes to out + 16 and the second reads from
// there, so out needs room for both halves and in must not overlap it.
int clip_axis(const Pt* in, int n, Pt* out, bool y_axis, double lo, double hi)
{
    int m = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const Pt* src = pass == 0 ? in : out + 16;
        Pt* dst = pass == 0 ? out + 16 : out;
        int count = pass == 0 ? n : m;
        const double bound = pass == 0 ? lo : hi;
        const double sgn = pass == 0 ? 1 : -1;
        m = 0;
        for (int i = 0; i < count; ++i) {
            const Pt& a = src[i];
            const Pt& b = src[(i + 1) % count];
            const double da = sgn * ((y_axis ? a.y : a.x) - bound),
                         db = sgn * ((y_axis ? b.y : b.x) - bound);
            if (da >= 0) dst[m++] = a;
            if ((da >= 0) != (db >= 0)) {
                const double t = da / (da - db);
                dst[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
        }
    }
    return m;
}

// Sutherland-Hodgman against -1..641 x -1..481.
int clip(Pt* p, int n)
{
    // 48 entries because clip_axis uses the part from 16 on as scratch; p has to be as large,
    // since the second call writes there. A result with fewer than three corners is reported as 0.
    Pt tmp[48];
    n = clip_axis(p, n, tmp, false, -1, 641);
    if (n < 3) return 0;
    n = clip_axis(tmp, n, p, true, -1, 481);
    return n < 3 ? 0 : n;
}

// Writes a triangle in its exact-edges form: enlarged so that the rasterizer reaches every
// pixel whose centre it covers, the shader deciding coverage.
void put_exact(Out& o, const RdVertex* v, const f32 (*attr)[NATTR], GpuVertex flat, u32 reserve)
{
    // The enlarged corners only make the GPU visit enough pixels. The true corners travel with
    // every vertex in x0 to y2 and cover, from which the shader can test the pixel centre.
    const double area =
        (static_cast<double>(v[2].y) - v[0].y) * (static_cast<double>(v[1].x) - v[0].x) -
        (static_cast<double>(v[2].x) - v[0].x) * (static_cast<double>(v[1].y) - v[0].y);
    const double sign = area > 0 ? 1 : -1;
    int flags = area > 0 ? 8 : 0;
    for (int e = 0; e < 3; ++e) {
        const RdVertex& a = v[(e + 1) % 3];
        const RdVertex& b = v[(e + 2) % 3];
        const double dy = sign * (static_cast<double>(a.y) - b.y),
                     dx = sign * (static_cast<double>(b.x) - a.x);
        // Bit e belongs to the edge opposite corner e and says that points exactly on it are
        // inside: left and top edges. Triangles that share an edge walk it in opposite directions,
        // so just one of them gets the bit and no pixel is drawn twice or missed. For (0,0),
        // (4,0), (0,4) bits 1 and 2 are set, and with 8 for the positive area cover is 14.
        if (dy > 0 || (dy == 0 && dx > 0)) flags |= 1 << e;
    }
    flat.x0 = v[0].x;
    flat.y0 = v[0].y;
    flat.x1 = v[1].x;
    flat.y1 = v[1].y;
    flat.x2 = v[2].x;
    flat.y2 = v[2].y;
    flat.cover = static_cast<f32>(flags);
    const double aa = std::fabs(area);
    double growth = 0;
    for (int e = 0; e < 3; ++e) {
        const RdVertex& a = v[e];
        const RdVertex& b = v[(e + 1) % 3];
        // The centroid lies a third of the height from each edge, so growing by 3/32 times the
        // edge length over the doubled area moves an edge out by 1/32 pixel. |dx| + |dy| is never
        // below the length and the largest edge counts, so every edge moves at least that far.
        // Edges of 4, 4 and 5.66 with area 16 give 8 * 0.09375 / 16 = 0.047.
        growth = std::max(growth, (std::fabs(static_cast<double>(b.x) - a.x) +
                                   std::fabs(static_cast<double>(b.y) - a.y)) *
                                      0.09375 / aa);
    }
    const double cx = (static_cast<double>(v[0].x) + v[1].x + v[2].x) / 3,
                 cy = (static_cast<double>(v[0].y) + v[1].y + v[2].y) / 3;
    // Scaling about the centroid serves compact triangles. A thin one would need a large factor
    // and become much longer, so it goes on to the edge-by-edge form below.
    if (growth <= 0.25) {
        Pt p[3];
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            p[i] = {cx + (v[i].x - cx) * (1 + growth), cy + (v[i].y - cy) * (1 + growth)};
            inside = inside && std::fabs(p[i].x) <= 8192 && std::fabs(p[i].y) <= 8192;
        }
        if (inside && o.used + 3 + reserve <= o.cap) {
            f32 mean[NATTR];
            // The attributes are linear over the screen, so the same scaling about their mean
            // gives the value at the moved corner. Without it the enlarged triangle would show
            // slightly shrunken values inside.
            for (int k = 0; k < NATTR; ++k) mean[k] = (attr[0][k] + attr[1][k] + attr[2][k]) / 3;
            for (int i = 0; i < 3; ++i) {
                f32 a[NATTR];
                for (int k = 0; k < NATTR; ++k)
                    a[k] = static_cast<f32>((1 + growth) * attr[i][k] - growth * mean[k]);
                put(o, static_cast<f32>(p[i].x), static_cast<f32>(p[i].y), a, flat);
            }
            return;
        }
    }
    Pt poly[48];
    int n = 0;
    {
        for (int i = 0; i < 3; ++i) {
            const RdVertex& prev = v[(i + 2) % 3];
            const RdVertex& cur = v[i];
            const RdVertex& next = v[(i + 1) % 3];
            auto outward = [&](const RdVertex& a, const RdVertex& b) {
                double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
                double len = std::sqrt(dx * dx + dy * dy);
                Pt nrm{dy / len, -dx / len};
                // Turned away from the centroid, so that the result does not depend on the
                // winding. The edge length cannot be zero here, as cull has removed triangles
                // without area.
                if (nrm.x * (cx - a.x) + nrm.y * (cy - a.y) > 0) nrm = {-nrm.x, -nrm.y};
                return nrm;
            };
            Pt A = outward(prev, cur), B = outward(cur, next);
            // (A + B) / d is the point at distance 1 from both edges, scaled to 1/32 pixel. At
            // very sharp corners d nears 0 and the point runs away, so below 1/2048 two points cut
            // the corner off. At that limit the point lies sqrt(2 / d) / 32 = 2 pixels out.
            double d = 1 + A.x * B.x + A.y * B.y;
            if (d >= 1.0 / 2048) {
                poly[n++] = {cur.x + (A.x + B.x) / d / 32, cur.y + (A.y + B.y) / d / 32};
            } else {
                poly[n++] = {cur.x + A.x / 32, cur.y + A.y / 32};
                poly[n++] = {cur.x + B.x / 32, cur.y + B.y / 32};
            }
        }
    }
    bool outside = false;
    for (int i = 0; i < n; ++i)
        outside = outside || poly[i].x < -1 || poly[i].x > 641 || poly[i].y < -1 || poly[i].y > 481;
    // Clipping keeps a margin of one pixel around the 640x480 screen, so the cut edges lie outside
    // the picture.
    if (outside) n = clip(poly, n);
    if (n < 3) return;
    if (o.used + 3u * static_cast<u32>(n - 2) + reserve > o.cap) {
        // No room for the enlarged form: the plain corners, still tested by the shader.
        for (int i = 0; i < 3; ++i) put(o, v[i].x, v[i].y, attr[i], flat);
        return;
    }
    f32 pa[48][NATTR];
    for (int i = 0; i < n; ++i) {
        double l[3];
        // The polygon's corners lie outside the true triangle or on a clip line, so their values
        // are extended from the stored corners with weights that may be negative.
        weights(v, poly[i].x, poly[i].y, l);
        for (int k = 0; k < NATTR; ++k)
            pa[i][k] = static_cast<f32>(l[0] * attr[0][k] + l[1] * attr[1][k] + l[2] * attr[2][k]);
    }
    // Splits the polygon into a fan around its first corner, n - 2 triangles; the space check
    // above counts the same number.
    for (int i = 1; i + 1 < n; ++i) {
        put(o, static_cast<f32>(poly[0].x), static_cast<f32>(poly[0].y), pa[0], flat);
        put(o, static_cast<f32>(poly[i].x), static_cast<f32>(poly[i].y), pa[i], flat);
        put(o, static_cast<f32>(poly[i + 1].x), static_cast<f32>(poly[i + 1].y), pa[i + 1], flat);
    }
}

// Extends the last batch only if the state is the same and the vertices follow on directly, so the
// drawing order stays the order of the list. If the array cannot grow, the vertices stay in the
// buffer without being drawn.
void add_batch(int list, u32 first, u32 count, u32 state)
{
    int& nb = s_state.nbatches[list];
    if (nb > 0) {
        Batch& b = s_state.batches[list][nb - 1];
        if (b.state == state && b.first + b.count == first) {
            b.count += count;
            return;
        }
    }
    if (!grow(s_state.batches[list], s_state.maxbatches[list], nb + 1, 1024)) return;
    s_state.batches[list][nb++] = {first, count, state};
}

// Moves the corners of a copy of the triangle for scales of 2 and above; false when the
// moved triangle is culled.
bool move_corners(const RdTri& t, const RdState& st, RdVertex* mv, Window* win)
{
    for (int i = 0; i < 3; ++i) {
        f32 x = snap16(t.v[i].x), y = snap16(t.v[i].y);
        // Corners shared with a flat sprite go to whole pixels, 10.5 to 11 and 10.4375 to 10. All
        // triangles that use such a corner move alike, so neighbours stay joined at higher scales.
        if (corner_has(x, y)) {
            x = std::floor(x + 0.5f);
            y = std::floor(y + 0.5f);
        }
        // An unmoved corner keeps its stored values bit for bit instead of going through the
        // weights.
        if (x == t.v[i].x && y == t.v[i].y) continue;
        mv[i].x = x;
        mv[i].y = y;
        double l[3];
        weights(t.v, x, y, l);
        // With equal 1/w the stored value is used directly, because the weighted sum could differ
        // in its last bits and make a flat sprite slightly uneven.
        const bool same = t.v[0].w == t.v[1].w && t.v[1].w == t.v[2].w;
        const double q = same ? t.v[0].w : l[0] * t.v[0].w + l[1] * t.v[1].w + l[2] * t.v[2].w;
        // An extended 1/w that is not positive cannot be divided by, so the corner then moves but
        // keeps its stored w, u and v.
        if (q > 0) {
            mv[i].w = static_cast<f32>(q);
            mv[i].u = static_cast<f32>((l[0] * t.v[0].u * t.v[0].w + l[1] * t.v[1].u * t.v[1].w +
                                        l[2] * t.v[2].u * t.v[2].w) /
                                       q);
            mv[i].v = static_cast<f32>((l[0] * t.v[0].v * t.v[0].w + l[1] * t.v[1].v * t.v[1].w +
                                        l[2] * t.v[2].v * t.v[2].w) /
                                       q);
        }
    }
    if (flat_sprite(t, st)) {
        const NlTexEntry& e = nl_tex[st.texture - 1];
        Window w{};
        if (sprite_window(t.v, mv, e.width, e.height, &w)) *win = w;
    }
    // Tested again on the moved corners, as snapping can collapse or turn over a small triangle.
    return !cull(mv, st);
}

// Fills the vertex buffer; false when nothing could be written.
void build_vertices(GpuVertex* map, u32 cap, f32 ds, u32* list_first, u32* list_end)
{
    const RdFrame& f = *rd_frame;
    // The background takes the first six vertices, a fixed place that rd_gpu_end_frame draws from,
    // and each list then fills one unbroken range. list_first and list_end return those ranges for
    // the key passes, which draw the translucent list in one call.
    Out o{map, 0, cap};
    // Background: two triangles over the screen, the plane's depth and colour at each corner.
    static const f32 bx[6] = {0, 640, 0, 640, 640, 0}, by[6] = {0, 0, 480, 0, 480, 480};
    GpuVertex flat{};
    // Outside the 0 to 15 that put_exact can produce, so the background can be told from a
    // triangle with edge flags.
    flat.cover = 16;
    for (int i = 0; i < 6; ++i) {
        double l[3];
        weights(f.background, bx[i], by[i], l);
        f32 a[NATTR] = {};
        a[0] = static_cast<f32>(
            (l[0] * f.background[0].w + l[1] * f.background[1].w + l[2] * f.background[2].w) * ds);
        // With q = 1 the colours need no multiplication by 1/w and run evenly over the screen; the
        // plane's own 1/w goes only into the depth.
        a[1] = 1;
        for (int c = 0; c < 4; ++c) {
            const int sh = 24 - 8 * c;
            a[4 + c] = static_cast<f32>(l[0] * ((f.background[0].base >> sh) & 0xFF) +
                                        l[1] * ((f.background[1].base >> sh) & 0xFF) +
                                        l[2] * ((f.background[2].base >> sh) & 0xFF));
        }
        put(o, bx[i], by[i], a, flat);
    }
    int remaining = 0;
    for (int l = 0; l < RD_LISTS; ++l) remaining += f.lists[l].count;
    for (int list = 0; list < RD_LISTS; ++list) {
        s_state.nbatches[list] = 0;
        list_first[list] = o.used;
        // remaining counts this triangle and all later ones in every list. It is lowered in the
        // loop header so that skipped triangles are counted off too.
        for (int k = 0; k < f.lists[list].count; ++k, --remaining) {
            const RdTri& t = f.lists[list].tris[k];
            // A state number outside this frame's table would read an old entry, so such a
            // triangle is skipped.
            if (t.state >= f.state_count) continue;
            const RdState& st = f.states[t.state];
            if (cull(t.v, st)) continue;
            RdVertex v[3] = {t.v[0], t.v[1], t.v[2]};
            const bool sprite = flat_sprite(t, st);
            Window win{};
            if (sprite) {
                // The starting window is the range of the stored corners; at scale 2 and above
                // move_corners may replace it.
                win.kind = 1;
                win.w[0] = std::min({v[0].u, v[1].u, v[2].u});
                win.w[1] = std::min({v[0].v, v[1].v, v[2].v});
                win.w[2] = std::max({v[0].u, v[1].u, v[2].u});
                win.w[3] = std::max({v[0].v, v[1].v, v[2].v});
            }
            if (s_state.scale >= 2 && !move_corners(t, st, v, &win)) continue;
            // Flat shading takes the colours of the last corner. This comes after move_corners,
            // which changes only positions, 1/w and texture coordinates.
            if (st.flat)
                for (int i = 0; i < 2; ++i) {
                    v[i].base = v[2].base;
                    v[i].offset = v[2].offset;
                }
            f32 attr[3][NATTR];
            for (int i = 0; i < 3; ++i) vertex_attrs(v[i], st.offset != 0, ds, attr[i]);
            GpuVertex fv{};
            // The triangle's place within its list, the same on all its vertices. Lists are short
            // enough for a float to hold it exactly.
            fv.index = static_cast<f32>(k);
            fv.kind = static_cast<f32>(win.kind);
            fv.wu0 = win.w[0];
            fv.wv0 = win.w[1];
            fv.wu1 = win.w[2];
            fv.wv1 = win.w[3];
            const u32 first = o.used;
            // Room for the plain form of every later triangle is kept back.
            const u32 reserve = 3u * static_cast<u32>(remaining - 1);
            if (s_state.exact_edges) {
                const f32 xmin = std::min({v[0].x, v[1].x, v[2].x}),
                          xmax = std::max({v[0].x, v[1].x, v[2].x});
                const f32 ymin = std::min({v[0].y, v[1].y, v[2].y}),
                          ymax = std::max({v[0].y, v[1].y, v[2].y});
                // Positions are still in 640x480 units whatever the scale, so triangles wholly off
                // the screen can be dropped before they are enlarged.
                if (xmax <= 0 || xmin >= 640 || ymax <= 0 || ymin >= 480) continue;
                put_exact(o, v, attr, fv, reserve);
            } else {
                if (o.used + 3 > o.cap) continue;
                for (int i = 0; i < 3; ++i) put(o, v[i].x, v[i].y, attr[i], fv);
            }
            if (o.used > first) add_batch(list, first, o.used - first, t.state);
        }
        list_end[list] = o.used;
    }
}

// ---- passes ----

SDL_GPURenderPass* begin(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, bool clear,
                         SDL_FColor value, bool depth_clear)
{
    SDL_GPUColorTargetInfo ct{};
    ct.texture = target;
    ct.clear_color = value;
    ct.load_op = clear ? SDL_GPU_LOADOP_CLEAR : SDL_GPU_LOADOP_LOAD;
    ct.store_op = SDL_GPU_STOREOP_STORE;
    SDL_GPUDepthStencilTargetInfo dt{};
    dt.texture = s_state.depth_tex;
    // 0 is the farthest depth, as depth is 1/w scaled. It is cleared only by the frame's first
    // pass; later passes load it and so test against the opaque picture, which is why it is also
    // stored.
    dt.clear_depth = 0;
    dt.load_op = depth_clear ? SDL_GPU_LOADOP_CLEAR : SDL_GPU_LOADOP_LOAD;
    dt.store_op = SDL_GPU_STOREOP_STORE;
    dt.stencil_load_op = SDL_GPU_LOADOP_DONT_CARE;
    dt.stencil_store_op = SDL_GPU_STOREOP_DONT_CARE;
    SDL_GPURenderPass* pass = SDL_BeginGPURenderPass(cmd, &ct, 1, &dt);
    if (!pass) return nullptr;
    SDL_GPUBufferBinding vb{s_state.vbuf, 0};
    SDL_BindGPUVertexBuffers(pass, 0, &vb, 1);
    for (auto& b : s_state.bound) b = nullptr;
    s_state.bound_pipe = nullptr;
    return pass;
}

// The five pass textures: prev_q, prev_o, min_q, min_o, under.
struct PassTex {
    SDL_GPUTexture* t[5];
};

void bind_textures(SDL_GPURenderPass* pass, SDL_GPUTexture* tex, const PassTex& five)
{
    // Order of the slots: the state's texture, the palette, the four key textures, the picture
    // underneath, and an unused one. SDL needs all eight bound, so placeholders stand in for null.
    // A texture that the current pass draws to must not be among them.
    SDL_GPUTexture* want[8] = {tex ? tex : s_state.dummy_rgba, s_state.pal_tex};
    for (int i = 0; i < 4; ++i) want[2 + i] = five.t[i] ? five.t[i] : s_state.dummy_r32;
    want[6] = five.t[4] ? five.t[4] : s_state.dummy_rgba;
    want[7] = s_state.dummy_r32;
    if (memcmp(want, s_state.bound, sizeof want) == 0) return;
    SDL_GPUTextureSamplerBinding b[8];
    for (int i = 0; i < 8; ++i) b[i] = {want[i], s_state.point};
    SDL_BindGPUFragmentSamplers(pass, 0, b, 8);
    memcpy(s_state.bound, want, sizeof want);
}

bool bind_pipe(SDL_GPURenderPass* pass, int kind, int a, int b)
{
    SDL_GPUGraphicsPipeline* p = pipeline(kind, a, b);
    if (!p) return false;
    if (p != s_state.bound_pipe) {
        SDL_BindGPUGraphicsPipeline(pass, p);
        s_state.bound_pipe = p;
    }
    return true;
}

// Flag bits: 1 textured, 2 palette, 4 filter, 8 texture alpha, 16 use alpha, 32 offset colour, 64
// table fog, 128 fog mode 3, 256 punch-through list, 512 and up two bits of shading, 2048 and up
// four bits of uv mode. blend packs the source code plus 16 times the destination code: 4 and 5
// give 84.
DrawUniform draw_uniform(int list, u32 state, int mode)
{
    const RdState& st = rd_frame->states[state];
    DrawUniform u{};
    const bool tex = textured(st);
    if (tex) {
        u.flags |= 1;
        const NlTexEntry& e = nl_tex[st.texture - 1];
        const int gi = s_state_gtex[state];
        if (s_state_tex[state] && gi >= 0) {
            const GTex& g = s_state.gtex[gi];
            u.width = g.width;
            u.height = g.height;
            u.levels = g.levels;
            if (g.palette) u.flags |= 2;
        } else {
            // The placeholder: one texel of zeros.
            u.width = u.height = 1;
            if (e.format == 5 || e.format == 6) u.flags |= 2;
        }
        u.flags |= static_cast<u32>(st.shading & 3) << 9;
        u.flags |= static_cast<u32>(st.uv_mode & 15) << 11;
    }
    if (st.filter) u.flags |= 4;
    if (st.tex_alpha) u.flags |= 8;
    if (st.use_alpha) u.flags |= 16;
    if (st.offset) u.flags |= 32;
    // Fog mode 0 counts only when the table has an entry other than 0, so a frame without fog
    // skips that work.
    if (st.fog == 0 && s_state.fog_on) u.flags |= 64;
    if (st.fog == 3) u.flags |= 128;
    if (list == 1) u.flags |= 256;
    u.palette = st.palette_base;
    u.mip_bias = BIAS[st.mip_adjust & 15];
    u.mode = mode;
    u.blend = (st.src_blend & 7) + 16 * (st.dst_blend & 7);
    return u;
}

// Draws a list batch by batch in recorded order. Only kinds 1 and 2 choose their pipeline from the
// state; kind 4 gets the blend codes through the uniform. A batch whose pipeline could not be made
// is left out and the rest still drawn.
void draw_list(SDL_GPUCommandBuffer* cmd, SDL_GPURenderPass* pass, int list, int kind, int mode,
               const PassTex& five)
{
    for (int i = 0; i < s_state.nbatches[list]; ++i) {
        const Batch& b = s_state.batches[list][i];
        const RdState& st = rd_frame->states[b.state];
        int a = 0, c = 0;
        if (kind == 1) {
            a = st.depth_cmp & 7;
            c = st.depth_write ? 1 : 0;
        } else if (kind == 2) {
            a = st.src_blend & 7;
            c = st.dst_blend & 7;
        }
        if (!bind_pipe(pass, kind, a, c)) continue;
        bind_textures(pass, s_state_tex[b.state], five);
        DrawUniform u = draw_uniform(list, b.state, mode);
        SDL_PushGPUFragmentUniformData(cmd, 0, &u, sizeof u);
        SDL_DrawGPUPrimitives(pass, b.count, 1, b.first, 0);
    }
}

// One call covers the whole vertex range of the list, since the key pipeline is the same for all
// states and binds no state texture.
void draw_keys(SDL_GPUCommandBuffer* cmd, SDL_GPURenderPass* pass, int mode, const PassTex& five,
               u32 first, u32 end)
{
    if (!bind_pipe(pass, 3, 0, 0)) return;
    bind_textures(pass, nullptr, five);
    DrawUniform u{};
    u.mode = mode;
    SDL_PushGPUFragmentUniformData(cmd, 0, &u, sizeof u);
    SDL_DrawGPUPrimitives(pass, end - first, 1, first, 0);
}

void copy_frame(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* from, SDL_GPUTexture* to)
{
    // Copies cannot be recorded inside a render pass, so callers end theirs first.
    SDL_GPUCopyPass* cp = SDL_BeginGPUCopyPass(cmd);
    if (!cp) return;
    SDL_GPUTextureLocation src{}, dst{};
    src.texture = from;
    dst.texture = to;
    SDL_CopyGPUTextureToTexture(cp, &src, &dst, 640u * s_state.scale, 480u * s_state.scale, 1,
                                false);
    SDL_EndGPUCopyPass(cp);
}

// The extra texture is used only when the view is smaller than the frame in at least one
// direction. A 1280x960 frame in a 1920x1080 view is handed over as it is, while a 1000x750 view
// gets its own texture. It is remade when the wanted size changes.
void update_output()
{
    const int fw = 640 * s_state.scale, fh = 480 * s_state.scale;
    if (s_state.want_w <= 0 || s_state.want_h <= 0 ||
        (s_state.want_w >= fw && s_state.want_h >= fh)) {
        release_texture(s_state.out_tex);
        s_state.out_w = s_state.out_h = 0;
        return;
    }
    if (s_state.out_tex && s_state.out_w == s_state.want_w && s_state.out_h == s_state.want_h)
        return;
    release_texture(s_state.out_tex);
    s_state.out_w = s_state.out_h = 0;
    if (!s_state.resolve_pipe) return;
    s_state.out_tex = make_texture(SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM,
                                   SDL_GPU_TEXTUREUSAGE_COLOR_TARGET | SDL_GPU_TEXTUREUSAGE_SAMPLER,
                                   s_state.want_w, s_state.want_h, 1);
    if (s_state.out_tex) {
        s_state.out_w = s_state.want_w;
        s_state.out_h = s_state.want_h;
    }
}

// Returns the picture to show: frame_tex[0] itself, or the view-sized texture after resolving into
// it. The peeling must therefore have left its result in frame_tex[0].
SDL_GPUTexture* finish(SDL_GPUCommandBuffer* cmd)
{
    if (!s_state.out_tex) return s_state.frame_tex[0];
    SDL_GPUColorTargetInfo ct{};
    ct.texture = s_state.out_tex;
    ct.load_op = SDL_GPU_LOADOP_DONT_CARE;
    ct.store_op = SDL_GPU_STOREOP_STORE;
    if (SDL_GPURenderPass* pass = SDL_BeginGPURenderPass(cmd, &ct, 1, nullptr)) {
        SDL_BindGPUGraphicsPipeline(pass, s_state.resolve_pipe);
        SDL_GPUTextureSamplerBinding b{s_state.frame_tex[0], s_state.point};
        SDL_BindGPUFragmentSamplers(pass, 0, &b, 1);
        // Frame pixels per view pixel in each direction: 1280 shown at 1000 gives 1.28.
        const f32 ratio[4] = {640.0f * s_state.scale / s_state.out_w,
                              480.0f * s_state.scale / s_state.out_h, 0, 0};
        SDL_PushGPUFragmentUniformData(cmd, 0, ratio, sizeof ratio);
        SDL_DrawGPUPrimitives(pass, 3, 1, 0, 0);
        SDL_EndGPURenderPass(pass);
    }
    return s_state.out_tex;
}

bool ensure_vertex_buffer(u32 want)
{
    // Both buffers always have the same size, as the vertices are written in one and copied to the
    // same place in the other. vcap stays 0 after a failure, so the next call releases what was
    // made and starts over.
    if (want <= s_state.vcap && s_state.vbuf && s_state.vtrans) return true;
    if (s_state.vbuf) SDL_ReleaseGPUBuffer(s_state.dev, s_state.vbuf);
    if (s_state.vtrans) SDL_ReleaseGPUTransferBuffer(s_state.dev, s_state.vtrans);
    s_state.vbuf = nullptr;
    s_state.vtrans = nullptr;
    s_state.vcap = 0;
    SDL_GPUBufferCreateInfo bi{};
    bi.usage = SDL_GPU_BUFFERUSAGE_VERTEX;
    bi.size = want * static_cast<u32>(sizeof(GpuVertex));
    s_state.vbuf = SDL_CreateGPUBuffer(s_state.dev, &bi);
    SDL_GPUTransferBufferCreateInfo ti{};
    ti.usage = SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD;
    ti.size = bi.size;
    s_state.vtrans = SDL_CreateGPUTransferBuffer(s_state.dev, &ti);
    if (!s_state.vbuf || !s_state.vtrans) return false;
    s_state.vcap = want;
    return true;
}

// Finds a power of two that brings the largest 1/w of the frame into 0.5 to 1, within the depth
// range: 3 is 0.75 * 2^2, so the scale is 1/4. A power of two changes only the exponent, so
// ordinary values keep their order and equality. Without any positive value the result is 0.5.
f32 depth_scale()
{
    const RdFrame& f = *rd_frame;
    f32 m = 0;
    auto see = [&m](f32 q) {
        if (std::isfinite(q) && q > m) m = q;
    };
    for (int l = 0; l < RD_LISTS; ++l)
        for (int k = 0; k < f.lists[l].count; ++k)
            for (const RdVertex& v : f.lists[l].tris[k].v) see(v.w);
    for (const RdVertex& v : f.background) see(v.w);
    int e = 0;
    std::frexp(m > 0 ? m : 1.0f, &e);
    return std::ldexp(1.0f, -e);
}

// Clears the frame of new targets when nothing could be drawn into it.
void clear_fresh(SDL_GPUCommandBuffer* cmd)
{
    // New targets have undefined contents, and without this a frame that cannot be drawn would
    // show them.
    if (!s_state.fresh_targets) return;
    SDL_GPUColorTargetInfo ct{};
    ct.texture = s_state.frame_tex[0];
    ct.load_op = SDL_GPU_LOADOP_CLEAR;
    ct.store_op = SDL_GPU_STOREOP_STORE;
    if (SDL_GPURenderPass* pass = SDL_BeginGPURenderPass(cmd, &ct, 1, nullptr))
        SDL_EndGPURenderPass(pass);
    s_state.fresh_targets = false;
}

// Copies a texture into the download buffer and waits for the GPU, so it stalls the caller. It
// submits a command buffer of its own, so a frame still being recorded elsewhere has to be
// submitted first to be seen. The buffer only grows.
bool download(SDL_GPUTexture* tex, int w, int h)
{
    const u32 bytes = static_cast<u32>(w) * static_cast<u32>(h) * 4;
    if (s_state.tb_size < bytes) {
        if (s_state.tb) SDL_ReleaseGPUTransferBuffer(s_state.dev, s_state.tb);
        SDL_GPUTransferBufferCreateInfo ti{};
        ti.usage = SDL_GPU_TRANSFERBUFFERUSAGE_DOWNLOAD;
        ti.size = bytes;
        s_state.tb = SDL_CreateGPUTransferBuffer(s_state.dev, &ti);
        s_state.tb_size = s_state.tb ? bytes : 0;
        if (!s_state.tb) return false;
    }
    SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(s_state.dev);
    if (!cmd) return false;
    SDL_GPUCopyPass* cp = SDL_BeginGPUCopyPass(cmd);
    SDL_GPUTextureRegion src{};
    src.texture = tex;
    src.w = static_cast<u32>(w);
    src.h = static_cast<u32>(h);
    src.d = 1;
    SDL_GPUTextureTransferInfo dst{s_state.tb, 0, static_cast<u32>(w), static_cast<u32>(h)};
    SDL_DownloadFromGPUTexture(cp, &src, &dst);
    SDL_EndGPUCopyPass(cp);
    SDL_GPUFence* fence = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    if (!fence) return false;
    bool ok = SDL_WaitForGPUFences(s_state.dev, true, &fence, 1);
    SDL_ReleaseGPUFence(s_state.dev, fence);
    return ok;
}
} // namespace

// ---- entry points ----

int rd_gpu_init(SDL_GPUDevice* device)
{
    // A second init starts from a clean State, which also forgets sizes set by rd_gpu_view; those
    // set before the first init are kept. On failure what was made stays in s_state until
    // rd_gpu_quit or another init releases it.
    if (s_state.dev) rd_gpu_quit();
    if (!device) return 0;
    s_state.dev = device;
    make_conv();
    long layers = host_env_long("ZELT_GPULAYERS", 0);
    s_state.layers_env = layers > 0 && layers < 1000 ? static_cast<int>(layers) : 0;
    if (const char* q = getenv("ZELT_RDQUALITY")) rd_quality(q);
    const char* edges = getenv("ZELT_GPUEDGES");
    char* end = nullptr;
    // Exact edges are off only when the whole text reads as zero, such as "0". Unset, empty or any
    // other text leaves them on. The choice picks the pixel shader below, so it is fixed until the
    // next init.
    s_state.exact_edges = !(edges && *edges && strtol(edges, &end, 10) == 0 && end && *end == 0);

    if (!(SDL_GetGPUShaderFormats(device) & SDL_GPU_SHADERFORMAT_SPIRV)) {
        SDL_Log("rd_gpu: the device takes neither DXBC nor SPIR-V");
        return 0;
    }
    s_state.vs = make_shader(vs_main_spv, sizeof vs_main_spv, SDL_GPU_SHADERSTAGE_VERTEX, 0, 0);
    s_state.ps = s_state.exact_edges ? make_shader(ps_main_exact_spv, sizeof ps_main_exact_spv,
                                                   SDL_GPU_SHADERSTAGE_FRAGMENT, 8, 2)
                                     : make_shader(ps_main_plain_spv, sizeof ps_main_plain_spv,
                                                   SDL_GPU_SHADERSTAGE_FRAGMENT, 8, 2);
    s_state.full_vs =
        make_shader(vs_full_spv, sizeof vs_full_spv, SDL_GPU_SHADERSTAGE_VERTEX, 0, 0);
    s_state.resolve_ps =
        make_shader(ps_resolve_spv, sizeof ps_resolve_spv, SDL_GPU_SHADERSTAGE_FRAGMENT, 1, 1);
    SDL_GPUSamplerCreateInfo si{};
    // Nearest sampling for every texture, so a lookup returns a stored texel unmixed; for palette
    // textures a blend of two indices would name an unrelated colour.
    si.min_filter = si.mag_filter = SDL_GPU_FILTER_NEAREST;
    si.mipmap_mode = SDL_GPU_SAMPLERMIPMAPMODE_NEAREST;
    si.address_mode_u = si.address_mode_v = si.address_mode_w =
        SDL_GPU_SAMPLERADDRESSMODE_CLAMP_TO_EDGE;
    s_state.point = SDL_CreateGPUSampler(device, &si);
    if (s_state.full_vs && s_state.resolve_ps) s_state.resolve_pipe = make_resolve_pipe();
    const bool targets = targets_at_want();
    s_state.pal_tex = make_texture(SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM,
                                   SDL_GPU_TEXTUREUSAGE_SAMPLER, 1024, 1, 1);
    s_state.dummy_rgba =
        make_texture(SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM, SDL_GPU_TEXTUREUSAGE_SAMPLER, 1, 1, 1);
    s_state.dummy_r32 =
        make_texture(SDL_GPU_TEXTUREFORMAT_R32_FLOAT, SDL_GPU_TEXTUREUSAGE_SAMPLER, 1, 1, 1);
    const bool ok = s_state.vs && s_state.ps && s_state.point && targets && s_state.pal_tex &&
                    s_state.dummy_rgba && s_state.dummy_r32 && clear_small_textures();
    if (!ok) {
        SDL_Log("rd_gpu: %s", SDL_GetError());
        return 0;
    }
    // Makes the pipelines the passes can ask for ahead of time, so that the first use of a state
    // does not halt a frame. A failure here is only logged and tried again when drawing.
    pipeline(0, 0, 0);
    pipeline(3, 0, 0);
    pipeline(4, 0, 0);
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 2; ++b) pipeline(1, a, b);
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b) pipeline(2, a, b);
    return 1;
}

// Only records the wishes; the next rd_gpu_end_frame rebuilds targets as needed. Without a fixed
// scale, the height is rounded up to whole multiples of 480: 1080 with factor 1 gives 1559 / 480 =
// 3.
void rd_gpu_view(int scale_setting, int factor, int view_w, int view_h, int sprite_mode)
{
    if (scale_setting > 0) {
        s_state.want_scale = std::min(scale_setting, MAX_SCALE);
    } else if (view_h > 0) {
        const int f = std::max(1, factor);
        s_state.want_scale = std::clamp((f * view_h + 479) / 480, 1, MAX_SCALE);
    } else {
        s_state.want_scale = 1;
    }
    s_state.want_w = std::clamp(view_w, 0, 16384);
    s_state.want_h = std::clamp(view_h, 0, 16384);
    s_state.want_sprites = std::clamp(sprite_mode, 0, 3);
}

SDL_GPUTexture* rd_gpu_end_frame(SDL_GPUCommandBuffer* cmd)
{
    if (!s_state.dev || !cmd) return s_state.frame_tex[0];
    const RdFrame& f = *rd_frame;
    // The environment setting wins over the quality switch: 4 layers with nosort, otherwise 12.
    const int most = s_state.layers_env > 0 ? s_state.layers_env : rd_q.nosort ? 4 : 12;
    // A pixel holds at most one fragment of each translucent triangle, so a peel past that
    // many layers finds nothing: a frame with a few of them (a fade's one quad) is peeled only
    // as often as can show.
    const int layers = std::min(most, f.lists[2].count);
    ++s_state.frame_no;
    if (s_state.frame_no % 60 == 0) prune();
    // Done before anything reads scale, since the output size, corner snapping and uniforms below
    // all depend on it.
    if (s_state.want_scale != s_state.scale && !targets_at_want()) return nullptr;
    update_output();
    s_state.sprite_mode = s_state.scale >= 2 ? s_state.want_sprites : 0;
    s_state.fog_on = false;
    for (f32 v : rd_fog.table) s_state.fog_on = s_state.fog_on || v != 0;

    const f32 ds = depth_scale();
    int tris = 0;
    for (int l = 0; l < RD_LISTS; ++l) tris += f.lists[l].count;
    const u32 plain = 6 + 3u * static_cast<u32>(tris);
    // Up to 24 vertices per triangle are wanted for exact edges, capped by VERTEX_LIMIT, but never
    // less than the plain form needs: 100 triangles ask for 2406 and need 306.
    const u32 want =
        std::max(plain, std::min(6 + (s_state.exact_edges ? 24u : 3u) * static_cast<u32>(tris),
                                 VERTEX_LIMIT));
    GpuVertex* map = nullptr;
    // If the large buffer cannot be had, the plain size is tried; put_exact then falls back to
    // plain corners where room runs short.
    if (ensure_vertex_buffer(want) || ensure_vertex_buffer(plain))
        map = static_cast<GpuVertex*>(SDL_MapGPUTransferBuffer(s_state.dev, s_state.vtrans, true));
    if (!map) {
        // No vertex buffer: the previous picture is shown again.
        clear_fresh(cmd);
        return finish(cmd);
    }
    if (s_state.scale >= 2) fill_corners(tris);
    u32 list_first[RD_LISTS], list_end[RD_LISTS];
    build_vertices(map, s_state.vcap, ds, list_first, list_end);
    const u32 used = list_end[RD_LISTS - 1];
    SDL_UnmapGPUTransferBuffer(s_state.dev, s_state.vtrans);
    // Has to come before the copy pass, as it books the texels that upload_textures writes.
    resolve_state_textures();

    SDL_GPUCopyPass* cp = SDL_BeginGPUCopyPass(cmd);
    if (!cp) return finish(cmd);
    SDL_GPUTransferBufferLocation src{s_state.vtrans, 0};
    SDL_GPUBufferRegion dst{s_state.vbuf, 0, used * static_cast<u32>(sizeof(GpuVertex))};
    SDL_UploadToGPUBuffer(cp, &src, &dst, true);
    upload_textures(cp);
    SDL_EndGPUCopyPass(cp);

    FrameUniform fu{};
    memcpy(fu.fog_table, rd_fog.table, sizeof fu.fog_table);
    fu.fog_color[0] = static_cast<f32>(rd_fog.color >> 24);
    fu.fog_color[1] = static_cast<f32>((rd_fog.color >> 16) & 0xFF);
    fu.fog_color[2] = static_cast<f32>((rd_fog.color >> 8) & 0xFF);
    fu.fog_color[3] = static_cast<f32>(rd_fog.color & 0xFF);
    fu.fog_density = rd_fog.density;
    fu.inv_scale = 1.0f / static_cast<f32>(s_state.scale);
    fu.sprite_mode = s_state.sprite_mode;
    // Pushed once: uniform data stays in force for the later draws of this command buffer, and the
    // other pushes use slot 0.
    SDL_PushGPUFragmentUniformData(cmd, 1, &fu, sizeof fu);

    const PassTex none{};
    // The opaque list uses its own depth tests, then the punch-through list blends over it. Both
    // write depth, which the translucent passes below only test against.
    if (SDL_GPURenderPass* pass = begin(cmd, s_state.frame_tex[0], true, {0, 0, 0, 0}, true)) {
        if (bind_pipe(pass, 0, 0, 0)) {
            bind_textures(pass, nullptr, none);
            DrawUniform u{};
            u.flags = 16;
            SDL_PushGPUFragmentUniformData(cmd, 0, &u, sizeof u);
            SDL_DrawGPUPrimitives(pass, 6, 1, 0, 0);
        }
        draw_list(cmd, pass, 0, 1, 0, none);
        draw_list(cmd, pass, 1, 2, 0, none);
        SDL_EndGPURenderPass(pass);
    }
    s_state.fresh_targets = false;

    if (s_state.nbatches[2] > 0) {
        SDL_GPUColorTargetInfo ct[2] = {};
        for (int i = 0; i < 2; ++i) {
            ct[i].texture = i == 0 ? s_state.key_q[1] : s_state.key_o[1];
            // The first round reads the keys with index 1 as those of the previous layer. A value
            // below any real key means that nothing has been peeled yet.
            ct[i].clear_color = {-3e38f, 0, 0, 0};
            ct[i].load_op = SDL_GPU_LOADOP_CLEAR;
            ct[i].store_op = SDL_GPU_STOREOP_STORE;
        }
        if (SDL_GPURenderPass* pass = SDL_BeginGPURenderPass(cmd, ct, 2, nullptr))
            SDL_EndGPURenderPass(pass);
        int cur = 0;
        for (int k = 0; k < layers; ++k) {
            // The key pairs swap roles each round: k = 0 writes index 0 and reads 1, k = 1 the
            // other way round, so each layer sees the keys of the one before.
            const int i = k & 1;
            PassTex keys{{s_state.key_q[1 - i], s_state.key_o[1 - i], nullptr, nullptr, nullptr}};
            if (SDL_GPURenderPass* pass =
                    begin(cmd, s_state.key_q[i], true, {3e38f, 0, 0, 0}, false)) {
                draw_keys(cmd, pass, 1, keys, list_first[2], list_end[2]);
                SDL_EndGPURenderPass(pass);
            }
            // The second key pass also reads the smallest first key just found, so this has to be
            // set between the two passes.
            keys.t[2] = s_state.key_q[i];
            if (SDL_GPURenderPass* pass =
                    begin(cmd, s_state.key_o[i], true, {3e38f, 0, 0, 0}, false)) {
                draw_keys(cmd, pass, 2, keys, list_first[2], list_end[2]);
                SDL_EndGPURenderPass(pass);
            }
            // The colour pass reads the picture from one frame texture and draws on the other. The
            // copy gives the target the same picture, so pixels without a fragment in this layer
            // keep their colour.
            copy_frame(cmd, s_state.frame_tex[cur], s_state.frame_tex[1 - cur]);
            PassTex comp{
                {nullptr, nullptr, s_state.key_q[i], s_state.key_o[i], s_state.frame_tex[cur]}};
            if (SDL_GPURenderPass* pass =
                    begin(cmd, s_state.frame_tex[1 - cur], false, {0, 0, 0, 0}, false)) {
                draw_list(cmd, pass, 2, 4, 3, comp);
                SDL_EndGPURenderPass(pass);
            }
            cur = 1 - cur;
        }
        // After an odd number of layers the result is in frame_tex[1], while finish and the read
        // functions take it from frame_tex[0].
        if (cur == 1) copy_frame(cmd, s_state.frame_tex[1], s_state.frame_tex[0]);
    }
    return finish(cmd);
}

void rd_gpu_frame_size(int* w, int* h)
{
    if (s_state.out_tex) {
        *w = s_state.out_w;
        *h = s_state.out_h;
    } else {
        *w = 640 * s_state.scale;
        *h = 480 * s_state.scale;
    }
}

// Reads the picture back at 640x480 whatever the scale, so frame needs 307200 words. It takes the
// scaled frame and not the view-sized output, and returns 0 without touching frame when the
// download fails.
int rd_gpu_read(u32* frame)
{
    if (!s_state.dev || !s_state.frame_tex[0]) return 0;
    const int n = s_state.scale, w = 640 * n, h = 480 * n;
    if (!download(s_state.frame_tex[0], w, h)) return 0;
    const u8* p = static_cast<const u8*>(SDL_MapGPUTransferBuffer(s_state.dev, s_state.tb, false));
    if (!p) return 0;
    const u32 nn = static_cast<u32>(n * n);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            u32 sum[4] = {};
            for (int j = 0; j < n; ++j) {
                const u8* row =
                    p + (static_cast<size_t>(y * n + j) * w + static_cast<size_t>(x * n)) * 4;
                for (int i = 0; i < n; ++i)
                    for (int c = 0; c < 4; ++c) sum[c] += row[4 * i + c];
            }
            u32 c[4];
            // Averages each block of n * n pixels, rounding to nearest: at scale 2 a channel sum
            // of 6 gives (6 + 2) / 4 = 2.
            for (int k = 0; k < 4; ++k) c[k] = (sum[k] + nn / 2) / nn;
            // The picture is opaque, as the software renderer's output is.
            (void)c[3];
            frame[y * 640 + x] = 0xFF000000u | c[0] << 16 | c[1] << 8 | c[2];
        }
    SDL_UnmapGPUTransferBuffer(s_state.dev, s_state.tb);
    return 1;
}

// Reads the picture as it is shown. pixels must hold the width times height that rd_gpu_frame_size
// reports at this moment, and the words are ARGB with full alpha.
int rd_gpu_read_view(u32* pixels)
{
    if (!s_state.dev || !s_state.frame_tex[0]) return 0;
    int w, h;
    rd_gpu_frame_size(&w, &h);
    SDL_GPUTexture* t = s_state.out_tex ? s_state.out_tex : s_state.frame_tex[0];
    if (!download(t, w, h)) return 0;
    const u8* p = static_cast<const u8*>(SDL_MapGPUTransferBuffer(s_state.dev, s_state.tb, false));
    if (!p) return 0;
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
        pixels[i] = 0xFF000000u | static_cast<u32>(p[4 * i]) << 16 |
                    static_cast<u32>(p[4 * i + 1]) << 8 | p[4 * i + 2];
    SDL_UnmapGPUTransferBuffer(s_state.dev, s_state.tb);
    return 1;
}

// Releases the GPU objects only when there is a device, while the plain arrays are freed in any
// case; calling it twice is harmless because every pointer is null afterwards. It must run while
// the device still exists.
void rd_gpu_quit()
{
    SDL_GPUDevice* d = s_state.dev;
    if (d) {
        for (auto& p : s_state.pipes)
            if (p) SDL_ReleaseGPUGraphicsPipeline(d, p);
        if (s_state.resolve_pipe) SDL_ReleaseGPUGraphicsPipeline(d, s_state.resolve_pipe);
        SDL_GPUShader* shaders[4] = {s_state.vs, s_state.ps, s_state.full_vs, s_state.resolve_ps};
        for (SDL_GPUShader* sh : shaders)
            if (sh) SDL_ReleaseGPUShader(d, sh);
        if (s_state.point) SDL_ReleaseGPUSampler(d, s_state.point);
        release_targets();
        release_texture(s_state.out_tex);
        release_texture(s_state.pal_tex);
        release_texture(s_state.dummy_rgba);
        release_texture(s_state.dummy_r32);
        for (int i = 0; i < s_state.ngtex; ++i) release_texture(s_state.gtex[i].texture);
        for (int i = 0; i < s_state.nspare; ++i) release_texture(s_state.spare[i].texture);
        if (s_state.vbuf) SDL_ReleaseGPUBuffer(d, s_state.vbuf);
        SDL_GPUTransferBuffer* tbs[3] = {s_state.vtrans, s_state.stage, s_state.tb};
        for (SDL_GPUTransferBuffer* t : tbs)
            if (t) SDL_ReleaseGPUTransferBuffer(d, t);
    }
    free(s_state.gtex);
    free(s_state.hash);
    free(s_state.spare);
    free(s_state.pending);
    for (Batch* b : s_state.batches) free(b);
    free(s_state.corners);
    // Clears pointers, counts and capacities together, so the growable arrays start from nothing
    // again, and restores the default scale and view size.
    s_state = State{};
}
