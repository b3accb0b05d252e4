// The frame's display-list record: screen-space triangles sharing decoded render states,
// filled by the graphics library while the game's frame runs and drawn by a renderer when
// the frame is presented.
#pragma once
#include "platform/types.h"
constexpr int RD_LISTS = 3; // 0 opaque, 1 punch-through, 2 translucent
constexpr int RD_MAX_TRIS = 32768;
constexpr int RD_MAX_STATES = 8192;
constexpr int RD_PALETTE_SIZE = 1024;

struct RdVertex {        // 28 bytes
    /*0x00*/ f32 x, y;   // screen pixels
    /*0x08*/ f32 w;      // 1/w: larger is nearer
    /*0x0C*/ f32 u, v;   // 0..1 over the texture
    /*0x14*/ u32 base;   // ARGB
    /*0x18*/ u32 offset; // ARGB, added when the state's offset flag is set
};
static_assert(sizeof(RdVertex) == 28);

struct RdState {           // 24 bytes, compared byte for byte: unused bytes stay 0
    /*0x00*/ u8 list;      // 0 opaque, 1 punch-through, 2 translucent
    /*0x01*/ u8 depth_cmp; // 0 never .. 7 always, on 1/w
    /*0x02*/ u8 depth_write;
    /*0x03*/ u8 src_blend; // blend factor codes 0..7
    /*0x04*/ u8 dst_blend;
    /*0x05*/ u8 shading; // 0 decal, 1 modulate, 2 decal alpha, 3 modulate alpha
    /*0x06*/ u8 use_alpha;
    /*0x07*/ u8 tex_alpha;
    /*0x08*/ u8 filter; // 1 bilinear
    /*0x09*/ u8 offset;
    /*0x0A*/ u8 flat;
    /*0x0B*/ u8 fog;     // 0 table, 1 per vertex, 2 none, 3 table mode 2
    /*0x0C*/ u8 uv_mode; // bit 3 flip u, bit 2 flip v, bit 1 clamp u, bit 0 clamp v
    /*0x0D*/ u8 mip_adjust;
    /*0x0E*/ u8 cull; // 0 none, 1 slivers, 2 negative area, 3 positive area
    /*0x0F*/ u8 pad0;
    // The texture cache entry's number + 1, or 0 when untextured: an index keeps the record
    // the same on every platform; renderers bound it before use.
    /*0x10*/ u32 texture;
    /*0x14*/ u16 palette_base;
    /*0x16*/ u16 pad1;
};
static_assert(sizeof(RdState) == 24);

struct RdTri { // 88 bytes
    /*0x00*/ u16 state;
    /*0x02*/ u8 link; // 0 first, 11 odd strip position, 13 even position or quad
    /*0x03*/ u8 sized;
    /*0x04*/ RdVertex v[3];
};
static_assert(sizeof(RdTri) == 88);

struct RdList {
    RdTri* tris;
    s32 count;
    s32 capacity;
};

struct RdFrame {
    RdList lists[RD_LISTS];
    RdState states[RD_MAX_STATES];
    s32 state_count;
    RdVertex background[3];
    RdTri tris[RD_LISTS][RD_MAX_TRIS];
};

struct RdFog {
    f32 table[128]; // 0..1, multiples of 1/255
    u32 color;      // ARGB
    f32 density;
};

struct RdQuality {
    u8 half, fast, nofog, nosort;
};

extern RdFrame* rd_frame;
extern RdFog rd_fog;
extern RdQuality rd_q;
extern u32 rd_palette[RD_PALETTE_SIZE];
extern u32 rd_palette_serial;

// Empties the record for the next game frame.
void rd_begin_frame();
// The index of a state in the frame's table (the last one again when equal), -1 when full.
int add_state(const RdState& s);
// Appends one triangle to a list; 1 when added, 0 when the list is full.
int add_tri(int list, int state, const RdVertex* v3, int link, int sized);
void rd_strip(const RdState& s, const RdVertex* v, int n);
void rd_quad(const RdState& s, const RdVertex* v4);
void rd_background_plane(const RdVertex* v3);
void rd_fog_table(const f32* values128);
void rd_fog_color(u32 argb);
void rd_fog_density(u16 word);
// The software renderer's switches from a string of words ("half", "fast", "nofog",
// "nosort"); null clears them all.
void rd_quality(const char* words);
// Back to the start state (restart).
void rd_reset();
